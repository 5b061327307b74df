/*
 * Drives a standalone "Map Fields" dialog with the one-table column map controller. The dialog's
 * controls are bound to a field map package, the controller fills and maps the grid from the
 * borrowed options, and GetText turns the grid's rows back into map text.
 */
#include "ui/wizard/UFieldsMapper.h"

#include "model/UFieldEntryList.h"
#include "model/UFieldsMapStringTranslator.h"
#include "model/UTableDestOptions.h"
#include "ui/common/UEditGridModel.h"
#include "ui/wizard/UFieldMapUIPackage.h"
#include "ui/wizard/UMapFieldsDlg.h"
#include "ui/wizard/UTableFieldMapController.h"

using TGrid = TFieldMapUIPackage;

TFieldsMapper::TFieldsMapper(TSourceOptions& source, TTableDestOptions& dest, QWidget* parent)
    : FSource(source), FDest(dest), FDialog(new TMapFieldsDlg(parent)),
      FPackage(std::make_unique<TFieldMapUIPackage>()),
      FController(std::make_unique<TTableFieldMapController>(source, dest))
{
    // The package must be bound before InitUI, because the controller creates its view over the
    // package's controls.
    FPackage->Bind(*FDialog);
    FController->InitUI(*FPackage);
}

TFieldsMapper::~TFieldsMapper()
{
    // Teardown runs opposite to construction: the controller uses the package, and the package
    // points into the dialog.
    FController.reset();
    FPackage.reset();
    delete FDialog;
}

std::string TFieldsMapper::MapAutomatically()
{
    // Reloading the source and then the destination refills the grid and maps it; GetText then
    // reads the result back from the grid.
    FController->SourceChanged();
    FController->DestChanged();
    return GetText();
}

bool TFieldsMapper::Edit(const std::string& text)
{
    if (text.empty()) {
        MapAutomatically();
    } else {
        // The text is applied to the options first; the controller then loads the grid from those
        // options, so the grid shows the restored map.
        TFieldsMapStringTranslator translator;
        translator.SourceOptions = &FSource;
        translator.DestOptions = &FDest;
        translator.ApplyText(text);
        FController->LoadSessionOptions();
    }
    // The text returned by MapAutomatically is dropped here; the grid itself is what the dialog
    // shows.
    return FDialog->ShowModal();
}

std::string TFieldsMapper::GetText() const
{
    const TEditGridModel& rows = *FPackage->Fields;
    std::vector<TFieldEntryList::TEntry> entries;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const bool included = rows.Checked(row, TGrid::colInclude);
        // An excluded row keeps only its source name. For example, an unchecked "Id" gives
        // "0;Id;;;0", and a checked "Id" mapped to ID with no format gives "-1;Id;ID;;0".
        entries.push_back({included ? "-1" : "0", rows.Text(row, TGrid::colSourceName),
                           included ? rows.Text(row, TGrid::colTableField) : std::string(),
                           included ? rows.Text(row, TGrid::colFormat) : std::string(), "0"});
    }
    return TFieldEntryList::Join(entries);
}
