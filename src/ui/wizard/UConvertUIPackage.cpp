/*
 * Makes the UI packages of each wizard part for a convert type and binds all of them to one form.
 * Each factory function chooses a package kind from the type's source and destination strings and
 * its set type. A part the type does not use gets a TPartUIPackage. A source or destination the
 * functions do not know throws from the constructor.
 */
#include "ui/wizard/UConvertUIPackage.h"

#include "model/UConvertTypeOptions.h"
#include "ui/wizard/UConvertExecuteUIPackage.h"
#include "ui/wizard/UFieldMapUIPackage.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "ui/wizard/UMiscUIPackage.h"
#include "ui/wizard/UPageUIPackage.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/UPreviewUIPackage.h"
#include "ui/wizard/UQuerySourceUIPackage.h"
#include "ui/wizard/URowsSelectUIPackage.h"
#include "ui/wizard/USelectDestDBSchemaDlg.h"
#include "ui/wizard/USelectSourceDBSchemaDlg.h"
#include "ui/wizard/UShowDataSourceUIPackage.h"
#include "ui/wizard/UTableDestUIPackage.h"
#include "ui/wizard/UTableSourceUIPackage.h"
#include "util/UExceptions.h"

namespace {

// Being noreturn lets each factory end on this call without a return statement.
[[noreturn]] void RaiseType(const std::string& operation, const TConvertTypeOptions& type)
{
    throw ETabrelayError("TConvertUIPackage." + operation + " Error ConvertTypeOptions: " + type.DescribeForError());
}

// A table or a query, with its sample grid.
std::unique_ptr<TUIPackage> NewSourceArea(const TConvertTypeOptions& type)
{
    // Table and query sources are taken only for 1-to-1. "TableSet" is taken for any set type, and
    // every other source throws.
    if (type.GetSetType() == TConvertTypeOptions::SetType1To1) {
        if (type.SourceType == "Table")
            return std::make_unique<TShowDataSourceUIPackage>(std::make_unique<TTableSourceUIPackage>());
        if (type.SourceType == "Query")
            return std::make_unique<TShowDataSourceUIPackage>(std::make_unique<TQuerySourceUIPackage>());
    }
    if (type.SourceType == "TableSet")
        return std::make_unique<TPageUIPackage<TSelectSourceDBSchemaDlg>>();
    RaiseType("NewSourceAreaUIPackage", type);
}

std::unique_ptr<TUIPackage> NewDestArea(const TConvertTypeOptions& type)
{
    // The destination area depends only on DestType; any value other than these two throws.
    if (type.DestType == "Table")
        return std::make_unique<TTableDestUIPackage>();
    if (type.DestType == "TableSet")
        return std::make_unique<TPageUIPackage<TSelectDestDBSchemaDlg>>();
    RaiseType("NewDestAreaUIPackage", type);
}

std::unique_ptr<TUIPackage> NewItemMap(const TConvertTypeOptions& type)
{
    // Only tables into tables get an item map grid; every other set type gets an empty part.
    if (type.GetSetType() == TConvertTypeOptions::SetTypeNToN)
        return std::make_unique<TItemMapUIPackage>();
    return std::make_unique<TPartUIPackage>();
}

// Each source table of a many-to-many run has its field map on the item
// map page instead.
std::unique_ptr<TUIPackage> NewFieldMap(const TConvertTypeOptions& type)
{
    // A "TableSet" destination gets no field map controls; every other destination gets them.
    if (type.DestType == "TableSet")
        return std::make_unique<TPartUIPackage>();
    return std::make_unique<TFieldMapUIPackage>();
}

std::unique_ptr<TUIPackage> NewPreview(const TConvertTypeOptions& type)
{
    // Only a single table destination has a preview grid.
    if (type.DestType == "Table")
        return std::make_unique<TPreviewUIPackage>();
    return std::make_unique<TPartUIPackage>();
}

} // namespace

// Members are constructed in declaration order. A throw from a later factory destroys the packages
// already made.
TConvertUIPackage::TConvertUIPackage(const TConvertTypeOptions& type)
    : FSourceArea(NewSourceArea(type)), FDestArea(NewDestArea(type)), FItemMap(NewItemMap(type)),
      FFieldMap(NewFieldMap(type)), FPreview(NewPreview(type)), FRowsSelect(std::make_unique<TRowsSelectUIPackage>()),
      FExecute(std::make_unique<TConvertExecuteUIPackage>()), FMisc(std::make_unique<TMiscUIPackage>())
{
}

TConvertUIPackage::~TConvertUIPackage() = default;

void TConvertUIPackage::Bind(QWidget& form)
{
    // The cast gives the initializer list a single element type, because FExecute.get() returns
    // the derived type.
    for (TUIPackage* part : {FSourceArea.get(), FDestArea.get(), FItemMap.get(), FFieldMap.get(), FPreview.get(),
                             FRowsSelect.get(), static_cast<TUIPackage*>(FExecute.get()), FMisc.get()})
        part->Bind(form);
}
