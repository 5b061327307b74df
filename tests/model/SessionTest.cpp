/*
 * Tests TConvertSession and its helpers on offline factories, so no database is needed. The
 * Session fixture builds a session from a convert type, and the Kinds table fills each of the four
 * session kinds with values full of separators, quotes and non-ASCII text. The tests then save,
 * reload and save again, comparing options and bytes. Other tests cover change tracking, blank
 * detection, recent-file lists kept per kind, recovering the convert type from file contents or
 * extension, file permissions and factory error texts. The TSessionManager, TSessionSaver and
 * TConvertSessionSaveLoadAgent flows are driven by lambdas and a fake form set standing in for
 * dialogs and wizard pages. Each test works under its own TIsolatedHome.
 */
#include "GoldenSession.h"
#include "dac/UUniProvider.h"
#include "db/UDBObjectFactory.h"
#include "model/UConvertMiscOptions.h"
#include "model/UConvertRowsSelectOptions.h"
#include "model/UConvertSession.h"
#include "model/UConvertSessionSaveLoadAgent.h"
#include "model/UConvertTypeOptions.h"
#include "model/UDBToDBSessionObjectFactory.h"
#include "model/UNItemDestSetOptions.h"
#include "model/UNItemSourceSetOptions.h"
#include "model/UNToNItemMapOptions.h"
#include "model/UQuerySourceOptions.h"
#include "model/USchemaChoiceOptions.h"
#include "model/USchemaContainOptions.h"
#include "model/USessionForms.h"
#include "model/USessionManager.h"
#include "model/USessionSaver.h"
#include "model/UTableDestOptions.h"
#include "model/UTableSourceOptions.h"
#include "support/OfflineSessions.h"
#include "support/TempDir.h"
#include "util/UExceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

// Sessions on unconnected factories: saving, loading without refresh and
// comparing need no database.
class Session : public ::testing::Test {
protected:
    // Builds a session of the given kind from the offline factory and clears RefreshOnLoad on it
    // before handing it out.
    std::unique_ptr<TConvertSession> New(const std::string& convertType)
    {
        auto session = Sessions.NewSession(*TConvertTypeOptions::FromConvertType(convertType));
        session->RefreshOnLoad = false;
        return session;
    }
    // Loads through the same factory, passing false as the second argument.
    std::unique_ptr<TConvertSession> Load(const std::string& fileName)
    {
        return Sessions.LoadConvertSession(fileName, false);
    }

    TIsolatedHome Home;
    TDBToDBSessionObjectFactory& Sessions = OfflineSessions();
};

// A dynamic_cast to a reference throws std::bad_cast on mismatch, so only kinds with a single
// table destination may use this: TableToTable, QueryToTable and TableSetToTable.
TTableDestOptions& TableDest(TConvertSession& s)
{
    return dynamic_cast<TTableDestOptions&>(s.DestSet().DestOptions());
}

// Both casts throw std::bad_cast unless the source set is an N-item set with a schema chooser,
// which holds for the two TableSet kinds only.
TSchemaChoiceOptions& Chooser(TConvertSession& s)
{
    return dynamic_cast<TSchemaChoiceOptions&>(dynamic_cast<TNItemSourceSetOptions&>(s.SourceSet()).Chooser());
}

// Every value differs from its default so a lost key shows up in IsSame. The log path carries ';',
// '|' and ',' because those separate list items in the file.
void FillCommon(TConvertSession& s)
{
    s.RowsSelectOptions().LoadRowsType = "part";
    s.RowsSelectOptions().SkipRows = 3;
    s.RowsSelectOptions().LoadRows = 40;
    s.MiscOptions().ErrorsToAllow = 7;
    s.MiscOptions().LogFile = "/tmp/run log;|,.log";
}

void FillTableDest(TConvertSession& s)
{
    TTableDestOptions& dest = TableDest(s);
    dest.SetSchema("public");
    // Quotes and non-ASCII letters in the table name must survive the writer's encoding and the
    // reader's unquoting.
    dest.SetTable("Größe \"x\"");
    dest.SetImportMode("Append");
}

void FillChooser(TConvertSession& s)
{
    Chooser(s).SchemaOptions().SourceSchema = "HR";
    // Each item uses a different separator or non-ASCII text, so comma-text encoding of
    // SelectedItems is exercised.
    for (const char* t : {"EMP", "A;B|C,D", "名前"})
        Chooser(s).ItemsOptions().SelectedItems.Add(t);
    // As the wizard leaves it: the source options on the first table. The
    // chooser and the options share the schema key of the file.
    Chooser(s).ApplyItem(s.SourceSet().SourceOptions(), 0);
}

// Units is the ItemCount each kind must report: 1 for a single source table or query, 3 for the
// three items FillChooser selects.
struct Kind {
    std::string ConvertType;
    std::string Extension;
    std::function<void(TConvertSession&)> Fill;
    int Units;
};

const std::vector<Kind> Kinds = {
    {"TableToTable", ".uld",
     [](TConvertSession& s) {
         auto& src = dynamic_cast<TTableSourceOptions&>(s.SourceSet().SourceOptions());
         src.SetSchemaName("HR");
         src.SetTableName("EMP|1");
         FillTableDest(s);
     },
     1},
    {"QueryToTable", ".ulq",
     [](TConvertSession& s) {
         // The SQL mixes CR LF with a lone LF and holds list separators inside quotes, all of
         // which must round-trip through {<br>} encoding.
         dynamic_cast<TQuerySourceOptions&>(s.SourceSet().SourceOptions())
             .SetSql("select a, ';|,' as \"b\"\r\nfrom t\nwhere c = 'Größe'");
         FillTableDest(s);
     },
     1},
    {"TableSetToTable", ".uls",
     [](TConvertSession& s) {
         FillChooser(s);
         FillTableDest(s);
     },
     3},
    {"TableSetToTableSet", ".ula",
     [](TConvertSession& s) {
         FillChooser(s);
         auto& dest = dynamic_cast<TNItemDestSetOptions&>(s.DestSet());
         auto& container = dynamic_cast<TSchemaContainOptions&>(dest.Container());
         container.SetDestSchema("public");
         container.SetImportMode("Append");
         auto& map = dynamic_cast<TNToNItemMapOptions&>(s.ItemMap());
         // Excluded items are not kept by the file, so all are included.
         map.Items = {{true, "EMP", "emp"}, {true, "A;B|C,D", "To Be Created"}, {true, "名前", "名前"}};
     },
     3},
};

// Keeps only the permission bits so they compare against owner_read | owner_write alone.
std::filesystem::perms Perms(const std::string& fileName)
{
    return std::filesystem::status(fileName).permissions() & std::filesystem::perms::all;
}

} // namespace

TEST_F(Session, EachKindRoundTripsAndSavesTheSameBytesAgain)
{
    for (const Kind& k : Kinds) {
        SCOPED_TRACE(k.ConvertType);
        auto built = New(k.ConvertType);
        k.Fill(*built);
        FillCommon(*built);
        // ItemCount is checked before saving as well as after loading, so a unit lost on load
        // cannot hide behind a wrong count from Fill.
        EXPECT_EQ(built->ItemCount(), k.Units);

        const std::string first = Home.Dir().File("first" + k.Extension);
        built->SaveToFile(first);
        auto loaded = Load(first);
        EXPECT_EQ(loaded->ConvertTypeOptions().ConvertType, k.ConvertType);
        EXPECT_EQ(loaded->DefaultExt, k.Extension.substr(1));
        EXPECT_EQ(loaded->Section, "Load");
        EXPECT_TRUE(loaded->IsSame(*built));
        EXPECT_EQ(loaded->ItemCount(), k.Units);

        const std::string second = Home.Dir().File("second" + k.Extension);
        loaded->SaveToFile(second);
        // Saving the loaded session must give the same bytes as the first save. This proves load
        // keeps every saved key and save is deterministic.
        EXPECT_EQ(ReadWholeFile(second), ReadWholeFile(first));
        EXPECT_NE(ReadWholeFile(first).find("[Load]"), std::string::npos);
    }
}

TEST_F(Session, IsChangedComparesTheSavedSettingsOnly)
{
    for (const Kind& k : Kinds) {
        SCOPED_TRACE(k.ConvertType);
        auto session = New(k.ConvertType);
        // A session with no file counts as changed even when nothing was filled.
        EXPECT_TRUE(session->IsChanged()) << "never saved";
        k.Fill(*session);
        const std::string file = Home.Dir().File("s" + k.Extension);
        session->SaveToFile(file);
        EXPECT_FALSE(session->IsChanged()) << "just saved";

        auto loaded = Load(file);
        const TStringList recent = loaded->RecentFiles();
        // IsChanged compares against the file on disk, so it is checked on a fresh load before the
        // recent list is compared again.
        EXPECT_FALSE(loaded->IsChanged()) << "just loaded";
        // The comparison load leaves the recent list alone.
        EXPECT_EQ(loaded->RecentFiles(), recent);

        // A single increment is enough to flip IsChanged.
        loaded->MiscOptions().ErrorsToAllow += 1;
        EXPECT_TRUE(loaded->IsChanged()) << "one change";
    }
}

TEST_F(Session, IsBlank)
{
    auto noTables = New("TableSetToTable");
    // A set kind with no selected items is blank; after FillChooser it holds units and is not.
    EXPECT_TRUE(noTables->IsBlank()) << "no units";
    FillChooser(*noTables);
    EXPECT_FALSE(noTables->IsBlank());

    auto table = New("TableToTable");
    EXPECT_FALSE(table->IsBlank()) << "a table destination always has a name";

    // A session that belongs to a file is never blank.
    auto saved = New("TableSetToTable");
    saved->SaveToFile(Home.Dir().File("empty.uls"));
    EXPECT_FALSE(saved->IsBlank());
    // The file holds zero items, yet the session saved to it is not blank: owning a file is
    // enough.
    EXPECT_EQ(Load(Home.Dir().File("empty.uls"))->ItemCount(), 0);
}

TEST_F(Session, RecentListsAreKeptPerKindMostRecentFirstWithoutRepeats)
{
    auto tables = New("TableToTable");
    auto queries = New("QueryToTable");
    // The recent-file key of a session comes from its kind's setting, so TableToTable sessions
    // share the TableSessions list.
    EXPECT_EQ(tables->MruRegistryKey, "Software\\Kestrova\\Tabrelay\\TableSessions");
    EXPECT_TRUE(tables->RecentFiles().Empty());

    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back(Home.Dir().File("t" + std::to_string(i) + ".uld"));
        tables->SaveToFile(names.back());
    }
    // Saving names[5] again moves it to the top instead of adding a second entry.
    tables->SaveToFile(names[5]); // again: moves to the top
    queries->SaveToFile(Home.Dir().File("q.ulq"));

    TStringList expected;
    expected.Add(names[5]);
    // Expected order: names[5], then names[11], names[10] and so on down, skipping 5, until the
    // list reaches MaxRecentFiles entries.
    for (int i = 11; i >= 0 && expected.Count() < TTaskSession::MaxRecentFiles; --i)
        if (i != 5)
            expected.Add(names[i]);
    EXPECT_EQ(tables->RecentFiles().Items(), expected.Items());
    // Another session of the kind sees the same list; loading puts on top.
    auto other = Load(names[11]);
    EXPECT_EQ(other->RecentFiles()[0], names[11]);
    // Loading names[11] puts it first while the count stays at MaxRecentFiles, so the list is
    // capped and a repeat is moved rather than added.
    EXPECT_EQ(other->RecentFiles().Count(), TTaskSession::MaxRecentFiles);
    // The query session's list holds only its own file: each kind keeps a separate list.
    EXPECT_EQ(queries->RecentFiles().Items(), std::vector<std::string>{Home.Dir().File("q.ulq")});
}

TEST_F(Session, TheConvertTypeFromTheFileElseFromTheExtension)
{
    auto built = New("TableSetToTable");
    FillChooser(*built);
    FillTableDest(*built);
    const std::string saved = Home.Dir().File("full.uls");
    built->SaveToFile(saved);

    // Without the type keys only the extension tells the kind; its letter
    // case does not matter for loading.
    std::string text = ReadWholeFile(saved);
    std::string stripped;
    // Each line is cut together with its own LF, and the last line is taken to the end of the
    // text, so concatenating the kept lines rebuilds the file without the three type keys.
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(pos, end - pos);
        if (line.rfind("ConvertType=", 0) != 0 && line.rfind("SourceType=", 0) != 0 && line.rfind("DestType=", 0) != 0)
            stripped += line;
        pos = end;
    }
    // Guards the test: if no type key had been stripped, the loads below would prove nothing about
    // falling back to the extension.
    ASSERT_NE(stripped, text);
    // Loading maps .ULS to the same kind as .uls, unlike IsSessionFile, which needs the exact
    // lowercase extension.
    for (const char* name : {"bare.uls", "bare.ULS"}) {
        SCOPED_TRACE(name);
        const std::string file = Home.Dir().File(name);
        WriteWholeFile(file, stripped);
        auto loaded = Load(file);
        EXPECT_EQ(loaded->ConvertTypeOptions().ConvertType, "TableSetToTable");
        EXPECT_EQ(loaded->ItemCount(), 3);
    }

    // A file that names its type loads under any extension.
    const std::string renamed = Home.Dir().File("full.txt");
    WriteWholeFile(renamed, text);
    EXPECT_EQ(Load(renamed)->ConvertTypeOptions().ConvertType, "TableSetToTable");

    // Neither: a clear message instead of one about an empty source type.
    const std::string unknown = Home.Dir().File("bare.txt");
    // With neither type keys nor a known extension, loading must throw ETabrelayError naming the
    // file and listing the four extensions.
    WriteWholeFile(unknown, stripped);
    try {
        Load(unknown);
        FAIL() << "loaded";
    } catch (const ETabrelayError& e) {
        EXPECT_EQ(std::string(e.what()), "Unknown kind of session file: \"" + unknown +
                                             "\" names no convert type and its extension is not one of "
                                             ".uld, .ulq, .uls, .ula");
    }
}

TEST_F(Session, IsSessionFileNeedsTheExactExtension)
{
    const struct {
        const char* Name;
        bool IsSession;
    } cases[] = {{"/a/b.uld", true}, {"b.ulq", true},      {"b.uls", true}, {"b.ula", true},
                 {"b.ULD", false},   {"b.uld.bak", false}, {"uld", false},  {"b.ul", false}};
    // Only the four lowercase extensions count; "b.uld.bak" fails because the name must end with
    // the extension itself.
    for (const auto& c : cases)
        EXPECT_EQ(Sessions.IsSessionFile(c.Name), c.IsSession) << c.Name;
}

TEST_F(Session, SavedFileAndItsBackupArePrivateAndTheBackupHoldsThePreviousSave)
{
    auto session = New("TableToTable");
    const std::string file = Home.Dir().File("p.uld");
    session->SaveToFile(file);
    EXPECT_FALSE(std::filesystem::exists(file + ".bak")) << "nothing to back up";
    const std::string before = ReadWholeFile(file);

    session->MiscOptions().ErrorsToAllow = 99;
    session->SaveToFile(file);
    // The backup holds the bytes of the first save, while the file now carries the changed
    // ErrorsToAllow.
    EXPECT_EQ(ReadWholeFile(file + ".bak"), before);
    EXPECT_NE(ReadWholeFile(file), before);
    for (const std::string& f : {file, file + ".bak"})
        EXPECT_EQ(Perms(f), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write) << f;
}

TEST_F(Session, FactoryErrorsNameTheTypeAndRole)
{
    // Returns the error text, or "no error" when the call returns normally, so a missing throw
    // shows as a plain string mismatch.
    const auto message = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const ETabrelayError& e) {
            return e.what();
        }
        return "no error";
    };
    const struct {
        std::function<void()> Call;
        std::string Text;
    } cases[] = {
        {[&] { Sessions.GetSourceTypeClass("Table", "Nothing"); },
         "TConvertSessionObjectFactory.GetSourceTypeClass TryGetValue False Error SourceType/ClassType: Table/Nothing"},
        {[&] { Sessions.GetSourceTypeClass("Query", "SourceSetChoiceOptions"); },
         "TConvertSessionObjectFactory.GetSourceTypeClass Result Empty Error SourceType/ClassType: "
         "Query/SourceSetChoiceOptions"},
        {[&] { Sessions.GetDestTypeClass("Csv", "DestOptions"); },
         "TConvertSessionObjectFactory.GetDestTypeClass Result Empty Error DestType/ClassType: Csv/DestOptions"},
        {[&] { Sessions.NewSourceSetOptions(*TConvertTypeOptions::FromConvertType("TableToTableSet")); },
         "TConvertSessionObjectFactory.NewSourceSetOptions Error ConvertTypeOptions: " +
             TConvertTypeOptions::FromConvertType("TableToTableSet")->DescribeForError()},
        {[&] {
             std::vector<TItemMapItem> items;
             Sessions.NewItemMapDestColumnOptions("Table", items);
         },
         "TDBToDBSessionObjectFactory.NewItemMapDestColumnOptions Error DestType: Table"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(message(c.Call), c.Text);

    // Known pairs still resolve, showing the failures above come from the specific type and role
    // rather than from the lookup as a whole.
    EXPECT_EQ(Sessions.GetSourceTypeClass("Table", "SourceSetChoiceOptions"), "SchemaChoiceOptions");
    EXPECT_EQ(Sessions.GetDestTypeClass("Table", "DestSetContainOptions"), "SchemaContainOptions");
    EXPECT_TRUE(TRttiUtil::IsRegistered("UTableSourceOptions.TTableSourceOptions"));
}

TEST_F(Session, ManagerAsksOnlyAboutChangedSessionsThatHoldSomething)
{
    auto blank = New("TableSetToTable");
    auto unchanged = New("TableToTable");
    unchanged->SaveToFile(Home.Dir().File("u.uld"));
    auto changed = New("TableToTable");
    changed->SaveToFile(Home.Dir().File("c.uld"));
    changed->MiscOptions().ErrorsToAllow = 55;

    // The order matters. The "No" answer leaves the changed session unsaved and still changed, so
    // the next case is asked again; that time "Yes" makes AskSaveChanged return true.
    const struct {
        TConvertSession* Session;
        bool Answer;
        bool Asked;
        bool Result;
    } cases[] = {
        {blank.get(), true, false, false},
        {unchanged.get(), true, false, false},
        {changed.get(), false, true, false},
        {changed.get(), true, true, true},
    };
    for (const auto& c : cases) {
        std::string question;
        // A new manager is made for each case, so Ask captures only that case's answer and
        // question.
        TSessionManager manager;
        manager.Ask = [&](const std::string& q) {
            question = q;
            return c.Answer;
        };
        EXPECT_EQ(manager.AskSaveChanged(*c.Session), c.Result);
        EXPECT_EQ(!question.empty(), c.Asked);
        if (c.Asked) {
            // The question puts the file name after a CR LF.
            EXPECT_EQ(question, "Save changed session now?\r\n" + c.Session->FileName);
        }
    }
}

TEST_F(Session, ManagerSavesUnderTheChosenNameAndOffersTheBatchFile)
{
    for (bool makeBatch : {false, true}) {
        auto session = New("QueryToTable");
        dynamic_cast<TQuerySourceOptions&>(session->SourceSet().SourceOptions()).SetSql("select 1");
        const std::string chosen = Home.Dir().File(makeBatch ? "b.ulq" : "a.ulq");
        TSessionManager::TSaveRequest shown;
        std::string batchFor;
        TSessionManager manager;
        // The lambda records the request as the manager filled it, then answers with the chosen
        // name and the batch-file choice.
        manager.ShowSaveDialog = [&](TSessionManager::TSaveRequest& r) {
            shown = r;
            r.FileName = chosen;
            r.MakeBatchFile = makeBatch;
            return true;
        };
        manager.ShowBatchFileDialog = [&](const std::string& f) { batchFor = f; };
        EXPECT_TRUE(manager.SaveSessionAs(*session));
        // The label joins the SQL and the destination name, with two spaces before "To".
        EXPECT_EQ(shown.Label, "Save Session (From : select 1  To : " + TableDest(*session).GetDestName() + ")");
        EXPECT_EQ(shown.DefaultExt, "ulq");
        EXPECT_EQ(session->FileName, chosen);
        EXPECT_TRUE(std::filesystem::exists(chosen));
        // The batch-file dialog is shown only when the save dialog asked for it, and then with the
        // name the session was saved under.
        EXPECT_EQ(batchFor, makeBatch ? chosen : "");
    }
    // Cancelled, never saved: no file.
    auto fresh = New("QueryToTable");
    TSessionManager manager;
    manager.ShowSaveDialog = [](TSessionManager::TSaveRequest&) { return false; };
    EXPECT_FALSE(manager.SaveSessionAs(*fresh));
}

TEST_F(Session, SetSessionKeepsTheChoosersSchemaKeysWhenNoTableWasApplied)
{
    for (const char* convertType : {"TableSetToTable", "TableSetToTableSet"}) {
        SCOPED_TRACE(convertType);
        auto built = New(convertType);
        // Unlike FillChooser, the source options never see a table: the
        // shared keys must still carry the chooser's values.
        Chooser(*built).SchemaOptions().SourceSchema = "HR";
        Chooser(*built).SchemaOptions().ShowViews = true;
        Chooser(*built).ItemsOptions().SelectedItems.Add("EMP");
        // The extension is the convert type's name, which is no session extension, so loading
        // depends on the type keys written into the file.
        const std::string file = Home.Dir().File(std::string("unapplied.") + convertType);
        built->SaveToFile(file);

        auto loaded = Load(file);
        EXPECT_EQ(Chooser(*loaded).SchemaOptions().SourceSchema, "HR");
        EXPECT_TRUE(Chooser(*loaded).SchemaOptions().ShowViews);
        const auto& table = dynamic_cast<TTableSourceOptions&>(loaded->SourceSet().SourceOptions());
        // After loading, the source options hold the schema and first selected item, taken from
        // the chooser's keys the two share.
        EXPECT_EQ(table.SchemaName(), "HR");
        EXPECT_EQ(table.TableName(), "EMP");
    }
}

TEST_F(Session, SaveDialogChecksTheTypedName)
{
    const std::string documents = Home.Dir().File("docs");
    TScopedEnv docs("XDG_DOCUMENTS_DIR", documents.c_str());
    // Blank input is refused with a message and no file name.
    EXPECT_EQ(TSessionSaver::CheckName("  ", "uld").Message, "Please choose/enter Sessoin file.");

    const auto bare = TSessionSaver::CheckName("my session", "uld");
    EXPECT_EQ(bare.Message, "");
    EXPECT_EQ(bare.FileName, documents + "/Tabrelay/my_session.uld");
    // The bare name resolves under documents/Tabrelay with spaces turned into underscores and the
    // default extension.
    EXPECT_TRUE(std::filesystem::exists(bare.FileName)); // created empty to prove the name

    const std::string existing = Home.Dir().File("kept.ulq");
    WriteWholeFile(existing, "[Convert]\r\n");
    // An existing file is accepted as typed, even with another session extension, and its content
    // is left untouched.
    EXPECT_EQ(TSessionSaver::CheckName(existing, "uld").FileName, existing);
    EXPECT_EQ(ReadWholeFile(existing), "[Convert]\r\n");

    const std::string blocked = Home.Dir().File("no-such-folder/s.uld");
    const auto refused = TSessionSaver::CheckName(blocked, "uld");
    // Only the start and end of the message are fixed; the middle is the system's error text.
    EXPECT_TRUE(refused.Message.starts_with("Can not create Session file \"" + blocked + "\": ")) << refused.Message;
    EXPECT_TRUE(refused.Message.ends_with(", please select another file.")) << refused.Message;
}

namespace {

// The wizard's pages, recording what the agent asked of them.
struct TFakeForms : TSessionForms {
    bool Valid = true;
    std::string Calls;
    void LoadAll() override { Calls += "L"; }
    void SaveAll() override { Calls += "S"; }
    bool ValidateAll() override
    {
        Calls += "V";
        return Valid;
    }
};

} // namespace

TEST_F(Session, SaveLoadAgentSavesOnlyValidatedPages)
{
    auto session = New("TableToTable");
    FillTableDest(*session);
    FillCommon(*session);
    const std::string file = Home.Dir().File("agent.uld");
    TSessionManager manager;
    manager.Ask = [](const std::string&) { return true; };
    manager.ShowSaveDialog = [&](TSessionManager::TSaveRequest& r) {
        r.FileName = file;
        return true;
    };
    TFakeForms pages;
    TConvertSessionSaveLoadAgent agent(*session, manager, pages);

    // While validation fails, Save writes nothing, and CheckClose keeps the wizard open because
    // the session is changed and cannot be saved.
    pages.Valid = false;
    EXPECT_FALSE(agent.Save());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(agent.CheckClose()); // changed and not valid: the wizard stays open

    pages.Valid = true;
    // Calls is cleared so only the successful save's sequence is compared.
    pages.Calls = "";
    EXPECT_TRUE(agent.Save());
    EXPECT_EQ(pages.Calls, "VS"); // validated, then the model updated, then saved
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(agent.CheckClose()); // nothing changed since the save

    manager.ShowSaveDialog = [](TSessionManager::TSaveRequest&) { return false; };
    session->MiscOptions().ErrorsToAllow = 12;
    // The manager's Ask answers yes, but the save dialog now cancels, so the changed session stays
    // unsaved and CheckClose returns false.
    EXPECT_FALSE(agent.CheckClose()); // "Yes", then the dialog cancelled: the edits stay open

    agent.Load(file);
    // Loading ends by refreshing the pages from the loaded session.
    EXPECT_TRUE(pages.Calls.ends_with("L"));
}

TEST_F(Session, TheExampleFileLoadsAndSavesBackByteForByte)
{
    const std::string original = Home.Dir().File("example.uld");
    WriteWholeFile(original, TableToTableGoldenText());
    auto session = Load(original);
    EXPECT_EQ(session->ConvertTypeOptions().ConvertType, "TableToTable");
    const std::string copy = Home.Dir().File("copy.uld");
    session->SaveToFile(copy);
    // Loading the golden file and saving it again must reproduce it exactly, which ties the
    // loaders to the writers tested in SessionFileTest.
    EXPECT_EQ(ReadWholeFile(copy), TableToTableGoldenText());
}
