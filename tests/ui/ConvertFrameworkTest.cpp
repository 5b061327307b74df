// The wizard framework's own rules, on real pages without a database:
// controls found by name, control events silent while a controller fills a
// page, the errors of a controller tree, and checks that stop at the first
// failing part.
#include "log/ULog.h"
#include "log/UMemoryLogAppender.h"
#include "model/UConvertRowsSelectOptions.h"
#include "support/UiTestApp.h"
#include "ui/wizard/UConvertRowsSelectController.h"
#include "ui/wizard/UConvertSessionFormMapper.h"
#include "ui/wizard/UDestTableUIPackage.h"
#include "ui/wizard/UFieldMapGrid.h"
#include "ui/wizard/UFieldMapUIPackage.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/UPreviewSummaryDlg.h"
#include "ui/wizard/UQuerySourceUIPackage.h"
#include "ui/wizard/URowsSelectUIPackage.h"
#include "ui/wizard/USetTableDlg.h"
#include "util/UExceptions.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::string ErrorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(ConvertFramework, PackagesFindTheirControlsByName)
{
    UiTestApp();
    // The destination page has no "map columns" box: its reference stays
    // empty while the grid, its cells and its buttons are found.
    TSetTableDlg dest;
    TFieldMapUIPackage fieldMap;
    fieldMap.Bind(dest);
    EXPECT_EQ(fieldMap.cbMapColumns, nullptr);
    EXPECT_EQ(fieldMap.grdFields, dest.FieldMap->grdFields);
    EXPECT_EQ(fieldMap.Fields, dest.FieldMap->Fields);
    EXPECT_EQ(fieldMap.FormatChoices, dest.FieldMap->FormatChoices);
    EXPECT_EQ(fieldMap.btnSelectNone, static_cast<QAbstractButton*>(dest.FieldMap->btnSelectNone));

    // A page with the query editor alone: "Show Data" is optional.
    QWidget editorOnly;
    auto* editor = new QsciScintilla(&editorOnly);
    editor->setObjectName("edtSql");
    TQuerySourceUIPackage query;
    query.Bind(editorOnly);
    EXPECT_EQ(query.edtSql, editor);
    EXPECT_EQ(query.btnGetFields, nullptr);

    // A load type that is not a list box is refused by name of both classes.
    QWidget wrong;
    (new QComboBox(&wrong))->setObjectName("cbbDestTable");
    (new QLineEdit(&wrong))->setObjectName("cbbLoadType");
    TDestTableUIPackage table;
    EXPECT_EQ(ErrorOf([&] { table.Bind(wrong); }), "Cast Error: QObject to QComboBox, Real type: QLineEdit");
}

TEST(ConvertFramework, FillingAPageIsNotAnEditButTheUsersChangeIs)
{
    UiTestApp();
    TPreviewSummaryDlg page;
    TRowsSelectUIPackage package;
    package.Bind(page);
    TConvertRowsSelectOptions rows;
    TConvertRowsSelectController controller(rows);
    controller.InitUI(package);
    int changes = 0;
    controller.OnChange = [&](QObject*) { ++changes; };

    rows.LoadRowsType = "Part";
    rows.LoadRows = 7;
    rows.SkipRows = 2;
    controller.LoadSessionOptions();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(page.cbbConvertRows->currentText().toStdString(), "Part");
    EXPECT_TRUE(page.edtConvertRows->isVisibleTo(&page));
    EXPECT_EQ(page.edtConvertRows->value(), 7);

    // The events are back once the page is filled.
    page.edtConvertRows->setValue(9);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rows.LoadRows, 9);
    page.cbbConvertRows->setCurrentText("All");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(rows.LoadRows, 0);
    EXPECT_FALSE(page.edtConvertRows->isVisibleTo(&page));
}

// A part of a page whose own work can fail, and which records its checks.
class TPart : public TDataConvertController {
public:
    TPart(std::string name, std::string& calls) : TDataConvertController(nullptr), FName(std::move(name)), FCalls(calls)
    {
    }
    std::string ClassName() const override { return FName; }
    void UpdateView() override
    {
        if (!Failure.empty())
            throw ETabrelayError(Failure);
    }
    bool CheckInput() override
    {
        FCalls += FName + " ";
        return Valid;
    }
    // Adds a sub-part; with `giveItsPackage` this part passes its own
    // package on, as a part with sub-controllers must.
    TPart& AddPart(const std::string& name, bool giveItsPackage)
    {
        FGivesPackage = giveItsPackage;
        TPart& part = AddSubController(std::make_unique<TPart>(name, FCalls));
        FParts.push_back(&part);
        return part;
    }
    void InitUIForSubControllers() override
    {
        if (!FGivesPackage)
            TDataConvertController::InitUIForSubControllers();
        else
            for (TPart* part : FParts)
                part->InitUI(Package());
    }

    bool Valid = true;
    std::string Failure;

private:
    std::string FName;
    std::string& FCalls;
    bool FGivesPackage = false;
    std::vector<TPart*> FParts;
};

TEST(ConvertFramework, ASubControllerWithoutItsPackageIsRefusedWhenTheWizardIsBuilt)
{
    std::string calls;
    TPart parent("TForgetfulController", calls);
    parent.AddPart("TChild", false);
    TPartUIPackage package;
    EXPECT_EQ(ErrorOf([&] { parent.InitUI(package); }),
              "Should inherited InitUIForSubControllers for TForgetfulController");
}

TEST(ConvertFramework, ALoadFailureIsLoggedOnceAtEveryLevel)
{
    std::string calls;
    TPart parent("TOuterController", calls);
    TPart& child = parent.AddPart("TInnerController", true);
    child.Failure = "relation \"orders\" does not exist";
    TMemoryLogAppender log;
    TLog::Global().AddAppender(&log);
    const std::string error = ErrorOf([&] { parent.LoadSessionOptions(); });
    TLog::Global().RemoveAppender(&log);

    EXPECT_EQ(error, "Can not load session");
    const std::string text = log.GetText();
    EXPECT_NE(text.find("Class: TInnerController.LoadSessionOptions, relation \"orders\" does not exist"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Class: TOuterController.LoadSessionOptions, Can not load session"), std::string::npos) << text;
}

TEST(ConvertFramework, ValidateAllStopsAtTheFirstFailingPart)
{
    std::string calls;
    TPart source("source", calls);
    TPart dest("dest", calls);
    TPart& key = dest.AddPart("key", true);
    TPart misc("misc", calls);
    TConvertSessionFormMapper mapper;
    for (TPart* part : {&source, &dest, &misc})
        mapper.Add(*part);

    EXPECT_TRUE(mapper.ValidateAll());
    EXPECT_EQ(calls, "source dest key misc ");

    calls.clear();
    key.Valid = false;
    EXPECT_FALSE(mapper.ValidateAll());
    EXPECT_EQ(calls, "source dest key ");
}

} // namespace
