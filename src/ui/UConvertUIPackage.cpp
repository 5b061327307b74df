/*
 * Builds the control bundles of a convert form from the convert type options and binds them all to
 * one form. The constructor picks the source, destination, item map, field map and preview
 * packages through the factories below. Row selection, execute and misc packages are the same for
 * every type. A type combination no factory knows throws from that factory while the members are
 * being built. Bind then hands the same form to each of the eight packages in turn.
 */
#include "ui/UConvertUIPackage.h"

#include "model/UConvertTypeOptions.h"
#include "ui/UConvertExecuteUIPackage.h"
#include "ui/UFieldMapUIPackage.h"
#include "ui/UItemMapUIPackage.h"
#include "ui/UMiscUIPackage.h"
#include "ui/UPageUIPackage.h"
#include "ui/UPartUIPackage.h"
#include "ui/UPreviewUIPackage.h"
#include "ui/UQuerySourceUIPackage.h"
#include "ui/URowsSelectUIPackage.h"
#include "ui/USelectDestDBSchemaDlg.h"
#include "ui/USelectSourceDBSchemaDlg.h"
#include "ui/UShowDataSourceUIPackage.h"
#include "ui/UTableDestUIPackage.h"
#include "ui/UTableSourceUIPackage.h"
#include "util/UExceptions.h"

namespace {

// The shared error of the factories when a type has no package; noreturn lets each factory end on
// this call without a return.
[[noreturn]] void RaiseType(const std::string& operation, const TConvertTypeOptions& type)
{
    throw ETabrelayError("TConvertUIPackage." + operation + " Error ConvertTypeOptions: " + type.DescribeForError());
}

// A table or a query, with its sample grid.
std::unique_ptr<TUIPackage> NewSourceArea(const TConvertTypeOptions& type)
{
    // A one-to-one "Table" or "Query" source is wrapped with its sample grid. A "TableSet" source
    // gets the schema page whatever its set type. Any other source raises, for example "Query"
    // outside one-to-one.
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
    // Only "Table" and "TableSet" destinations are known; any other raises.
    if (type.DestType == "Table")
        return std::make_unique<TTableDestUIPackage>();
    if (type.DestType == "TableSet")
        return std::make_unique<TPageUIPackage<TSelectDestDBSchemaDlg>>();
    RaiseType("NewDestAreaUIPackage", type);
}

std::unique_ptr<TUIPackage> NewItemMap(const TConvertTypeOptions& type)
{
    // Outside many-to-many the slot still holds a TPartUIPackage, so Bind can call every slot.
    if (type.GetSetType() == TConvertTypeOptions::SetTypeNToN)
        return std::make_unique<TItemMapUIPackage>();
    return std::make_unique<TPartUIPackage>();
}

// Each source table of a many-to-many run has its field map on the item
// map page instead.
std::unique_ptr<TUIPackage> NewFieldMap(const TConvertTypeOptions& type)
{
    if (type.DestType == "TableSet")
        return std::make_unique<TPartUIPackage>();
    return std::make_unique<TFieldMapUIPackage>();
}

std::unique_ptr<TUIPackage> NewPreview(const TConvertTypeOptions& type)
{
    // Any destination other than "Table" gets a TPartUIPackage in the preview slot.
    if (type.DestType == "Table")
        return std::make_unique<TPreviewUIPackage>();
    return std::make_unique<TPartUIPackage>();
}

} // namespace

TConvertUIPackage::TConvertUIPackage(const TConvertTypeOptions& type)
    : FSourceArea(NewSourceArea(type)), FDestArea(NewDestArea(type)), FItemMap(NewItemMap(type)),
      FFieldMap(NewFieldMap(type)), FPreview(NewPreview(type)), FRowsSelect(std::make_unique<TRowsSelectUIPackage>()),
      FExecute(std::make_unique<TConvertExecuteUIPackage>()), FMisc(std::make_unique<TMiscUIPackage>())
{
}

TConvertUIPackage::~TConvertUIPackage() = default;

void TConvertUIPackage::Bind(QWidget& form)
{
    // The cast gives every element of the braced list the type TUIPackage*, which the list needs
    // to deduce one element type.
    for (TUIPackage* part : {FSourceArea.get(), FDestArea.get(), FItemMap.get(), FFieldMap.get(), FPreview.get(),
                             FRowsSelect.get(), static_cast<TUIPackage*>(FExecute.get()), FMisc.get()})
        part->Bind(form);
}
