#include "app/UApp.h"
#include "log/UDebugHelper.h"
#include "log/UExceptionReport.h"
#include "log/UExceptionStat.h"
#include "log/ULog.h"
#include "settings/UErrorReportSettings.h"
#include "settings/UIniFile.h"
#include "support/FormParts.h"
#include "support/HttpTestServer.h"
#include "support/TempDir.h"
#include "support/UiTestApp.h"
#include "ui/common/USlotGuard.h"
#include "ui/common/UTextViewDlg.h"
#include "ui/main/UExceptionReportDlg.h"
#include "util/UExceptions.h"
#include "util/UUserFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>

namespace {

// Runs `act` on the modal dialog of type D once exec() has opened it; polled,
// because exec() opens it only after the code that asked for it. Gives up
// (and fails the test) after five seconds instead of hanging.
template <class D> void WhenModal(std::function<void(D*)> act)
{
    auto* timer = new QTimer;
    auto polls = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, polls, act] {
        D* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog && ++*polls < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            act(dialog);
        else
            ADD_FAILURE() << "no modal " << D::staticMetaObject.className() << " opened";
    });
    timer->start(10);
}

template <class W> W* Child(QWidget* parent, const char* name)
{
    W* w = parent->findChild<W*>(name);
    EXPECT_TRUE(w) << name;
    return w;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ExceptionReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        UiTestApp();
        TDebugHelper::ClearDebugLog();
    }
    void TearDown() override { TErrorReportSettings::Load(nullptr); }

    // Points the report at `url` (nothing for an empty one) with the timeout.
    void UseReportUrl(const QString& url, int timeout = 30)
    {
        WriteWholeFile(Home.Dir().File("config.ini"),
                       "[ErrorReport]\r\nUrl=" + url.toStdString() + "\r\nTimeout=" + std::to_string(timeout) + "\r\n");
        TIniFile config(Home.Dir().File("config.ini"));
        TErrorReportSettings::Load(&config);
    }

    // A small JPEG as the screenshot of a report made directly.
    QString SmallPicture(const QString& name = "shot.jpg")
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        const QString path = QString::fromStdString(Home.Dir().File(name.toStdString()));
        EXPECT_TRUE(image.save(path, "JPG", 70));
        return path;
    }

    TIsolatedHome Home;
    TScriptedDialogs Dialogs;
};

// The fields of a report in the order they are sent.
const std::vector<QByteArray> FieldNames = {
    "app_name", "os_version", "app_version", "access_version", "excel_version", "info", "msg", "screenshot", "log"};

// The parts of a report by name, after checking that each field is there once, in order.
std::map<QByteArray, TFormPart> Fields(const std::vector<TFormPart>& parts)
{
    std::vector<QByteArray> names;
    std::map<QByteArray, TFormPart> map;
    for (const TFormPart& p : parts) {
        names.push_back(p.Name);
        map.emplace(p.Name, p);
    }
    EXPECT_EQ(names, FieldNames);
    return map;
}

// The form a server received.
std::map<QByteArray, TFormPart> Fields(const THttpTestServer::TRequest& request)
{
    return Fields(ParseFormData(request.Headers.at("content-type"), request.Body));
}

} // namespace

// The report opens through the window's hook for an error in a guarded slot,
// with the message shortened for the three known kinds, the full message as
// the tooltip and a JPEG of the window where the error happened.
TEST_F(ExceptionReport, AnErrorInASlotOpensTheDialogWithTheShortenedMessageAndAScreenshot)
{
    SetExceptionReportHandler(TExceptionReportDlg::ShowReport);
    const struct {
        std::string message, caption;
    } cases[] = {
        {"Assertion failure (UConvertItem, line 12)", "Assertion failure"},
        {"Access violation at address 0040A1B2 in module 'tabrelay'", "Memory Error"},
        {"Lost connection (UniDAC provider)", "Database Error"},
        // Only a message that begins with the phrase is a memory error.
        {"Error: Access violation at address 0040A1B2 <b>bold</b>",
         "Error: Access violation at address 0040A1B2 <b>bold</b>"},
    };
    const std::string screenshot = AppDataFolder("Tabrelay") + "screenshot.jpg";
    for (const auto& c : cases) {
        std::filesystem::remove(screenshot);
        QWidget window;
        window.resize(300, 200);
        QPushButton button("Convert", &window);
        QObject::connect(&button, &QPushButton::clicked, Guarded([&c] { throw ETabrelayError(c.message); }));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        QString caption, tooltip;
        bool screenshotIncluded = false, pictureShown = false;
        WhenModal<TExceptionReportDlg>([&](TExceptionReportDlg* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Error Message");
            caption = Child<QLabel>(dialog, "lblMessage")->text();
            tooltip = Child<QLabel>(dialog, "lblMessage")->toolTip();
            screenshotIncluded = Child<QCheckBox>(dialog, "chkIncludeScreenshot")->isChecked();
            pictureShown = Child<QToolButton>(dialog, "btnScreenshot")->isVisible();
            QTest::mouseClick(Child<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
        });
        QTest::mouseClick(&button, Qt::LeftButton);

        EXPECT_EQ(caption.toStdString(), c.caption);
        EXPECT_EQ(tooltip.toStdString(), c.message);
        EXPECT_TRUE(screenshotIncluded && pictureShown) << c.message;
        QImageReader picture(QString::fromStdString(screenshot));
        EXPECT_EQ(picture.format(), "jpeg") << c.message;
        EXPECT_EQ(picture.size(), window.size()) << c.message;
    }
}

// The error collector reports through the same hook; with no window active
// there is no screenshot to include.
TEST_F(ExceptionReport, CollectedErrorsOpenTheDialogWithoutAScreenshotWhenNoWindowIsActive)
{
    SetExceptionReportHandler(TExceptionReportDlg::ShowReport);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    TExceptionStat::Start();
    TLog::Global().Error("lost connection");
    bool opened = false;
    WhenModal<TExceptionReportDlg>([&](TExceptionReportDlg* dialog) {
        opened = true;
        EXPECT_EQ(Child<QLabel>(dialog, "lblMessage")->text(), "Convert failed");
        auto* include = Child<QCheckBox>(dialog, "chkIncludeScreenshot");
        EXPECT_FALSE(include->isChecked());
        EXPECT_FALSE(include->isEnabled());
        EXPECT_EQ(dialog->findChild<QToolButton*>("btnScreenshot"), nullptr);
        EXPECT_EQ(dialog->ReportFields().Values("screenshot"), "");
        dialog->reject();
    });
    TExceptionStat::ShowIfAny("Convert failed");
    TExceptionStat::Finish();
    EXPECT_TRUE(opened);
}

// An error raised while a report is open adds no second dialog on top.
TEST_F(ExceptionReport, AReportWhileOneIsOpenOpensNoSecond)
{
    SetExceptionReportHandler(TExceptionReportDlg::ShowReport);
    std::vector<QString> opened;
    // Closes a second report, should one open, so that the test fails instead of hanging.
    QTimer closeSecond;
    closeSecond.setSingleShot(true);
    QObject::connect(&closeSecond, &QTimer::timeout, [&opened] {
        if (auto* second = qobject_cast<TExceptionReportDlg*>(QApplication::activeModalWidget())) {
            opened.push_back(Child<QLabel>(second, "lblMessage")->text());
            second->reject();
        }
    });
    WhenModal<TExceptionReportDlg>([&](TExceptionReportDlg* first) {
        opened.push_back(Child<QLabel>(first, "lblMessage")->text());
        closeSecond.start(200);
        ShowExceptionReport("second failure");
        first->reject();
    });
    ShowExceptionReport("first failure");
    EXPECT_EQ(opened, std::vector<QString>{"first failure"});
}

// "Send Report" posts one multipart form: every field as UTF-8 text with the
// 8-bit transfer encoding, the screenshot as a file of type "mime/jpeg"
// with its bytes; the reply is kept and the sent log leaves the debug log.
TEST_F(ExceptionReport, SendPostsEveryFieldAndTheScreenshot)
{
    THttpTestServer server;
    server.Body = "Report stored as #17";
    UseReportUrl(server.Url("/report"));
    TLog::Global().Debug("step before the failure");
    const std::string message = "Überlauf in Spalte „Preis“ (€): value > 10^6";
    const QString picture = SmallPicture();

    TExceptionReportDlg dialog(message, picture);
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLabel*>("lblNotSent"), nullptr);
    QTest::mouseClick(Child<QPushButton>(&dialog, "btnSend"), Qt::LeftButton);

    EXPECT_TRUE(Dialogs.Messages.empty()) << Dialogs.Texts().front();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ReplyText(), "Report stored as #17");
    ASSERT_EQ(server.Requests.size(), 1u);
    const THttpTestServer::TRequest& request = server.Requests[0];
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Path, "/report");
    auto fields = Fields(request);
    for (const auto& [name, part] : fields) {
        if (name == "screenshot")
            continue;
        EXPECT_EQ(part.FileName, "") << name.toStdString();
        EXPECT_EQ(part.ContentType, "text/plain; charset=UTF-8") << name.toStdString();
        EXPECT_EQ(part.TransferEncoding, "8bit") << name.toStdString();
    }
    EXPECT_EQ(fields["app_name"].Content, "Tabrelay");
    EXPECT_EQ(fields["os_version"].Content.toStdString(), OsVersionText());
    const QByteArray appVersion = fields["app_version"].Content;
    EXPECT_TRUE(appVersion.startsWith(TABRELAY_VERSION " (") && appVersion.endsWith(")") &&
                appVersion.size() > qsizetype(sizeof(TABRELAY_VERSION " ()")))
        << appVersion.toStdString();
    EXPECT_EQ(fields["access_version"].Content, "");
    EXPECT_EQ(fields["excel_version"].Content, "");
    EXPECT_EQ(fields["msg"].Content.toStdString(), message);
    EXPECT_EQ(fields["info"].Content.toStdString(),
              "Exception: " + message + "\r\n\r\nSystem Info: " + SystemInfoText());
    EXPECT_NE(fields["log"].Content.indexOf("step before the failure"), -1);

    const TFormPart& shot = fields["screenshot"];
    EXPECT_EQ(shot.FileName, "shot.jpg");
    EXPECT_EQ(shot.ContentType, "mime/jpeg");
    EXPECT_EQ(shot.Content, FileBytes(picture));

    EXPECT_EQ(TDebugHelper::GetDebugText().find("step before the failure"), std::string::npos);
}

// The screenshot's type follows its file's extension, whatever else the path holds.
TEST_F(ExceptionReport, TheScreenshotTypeFollowsTheExtension)
{
    THttpTestServer server;
    UseReportUrl(server.Url("/report"));
    const struct {
        const char* file;
        QByteArray type;
    } cases[] = {
        {"shot.jpg", "mime/jpeg"}, {"SHOT.JPEG", "mime/jpeg"},   {"shot.png", "mime/png"},
        {"shot.gif", "mime/gif"},  {"png-gif.jpg", "mime/jpeg"}, {"shot.bmp", "application/octet-stream"},
    };
    for (const auto& c : cases) {
        const std::string path = Home.Dir().File(c.file);
        WriteWholeFile(path, "picture bytes");
        TExceptionReportDlg dialog("failure", QString::fromStdString(path));
        ASSERT_TRUE(dialog.Send()) << c.file;
        auto fields = Fields(server.Requests.back());
        EXPECT_EQ(fields["screenshot"].ContentType, c.type) << c.file;
        EXPECT_EQ(fields["screenshot"].FileName, c.file);
        EXPECT_EQ(fields["screenshot"].Content, "picture bytes") << c.file;
    }
}

// A post that fails is shown in a message box and leaves the dialog open
// with its button enabled, the debug log untouched; the next try succeeds.
TEST_F(ExceptionReport, AFailingPostIsShownAndLeavesTheDialogUsable)
{
    THttpTestServer failing;
    failing.Status = 500;
    failing.Reason = "Internal Server Error";
    THttpTestServer silent;
    silent.Silent = true;
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString closedUrl = QString("http://127.0.0.1:%1/report").arg(closed.serverPort());
    closed.close();
    THttpTestServer working;
    working.Body = "thanks";

    const struct {
        QString url;
        std::string error;
    } cases[] = {
        {failing.Url("/report"), "Internal Server Error"},
        {closedUrl, "Connection refused"},
        {silent.Url("/report"), "No answer from " + silent.Url("/report").toStdString() + " within 1 s"},
        {"file:///tmp/report", "Not an http or https address: \"file:///tmp/report\""},
        {"ftp://127.0.0.1/report", "Not an http or https address"},
        {"127.0.0.1:8080/report", "Not an http or https address"},
    };
    for (const auto& c : cases) {
        Dialogs.Messages.clear();
        TLog::Global().Debug("kept for the next try");
        UseReportUrl(c.url, 1);
        TExceptionReportDlg dialog("failure", SmallPicture());
        dialog.show();
        auto* send = Child<QPushButton>(&dialog, "btnSend");
        QTest::mouseClick(send, Qt::LeftButton);

        ASSERT_EQ(Dialogs.Messages.size(), 1u) << c.url.toStdString();
        EXPECT_TRUE(Dialogs.Messages[0].Text.starts_with("The report was not sent: ")) << Dialogs.Messages[0].Text;
        EXPECT_NE(Dialogs.Messages[0].Text.find(c.error), std::string::npos) << Dialogs.Messages[0].Text;
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(send->isEnabled());
        EXPECT_NE(TDebugHelper::GetDebugText().find("kept for the next try"), std::string::npos);

        UseReportUrl(working.Url("/report"));
        QTest::mouseClick(send, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.url.toStdString();
        EXPECT_EQ(dialog.ReplyText(), "thanks");
    }
    EXPECT_EQ(failing.Requests.size(), 1u);
    EXPECT_EQ(silent.Requests.size(), 1u);
}

// What is left out is sent empty (the screenshot as a plain field), and a log
// that was not sent stays in the debug log.
TEST_F(ExceptionReport, WhatIsLeftOutIsSentEmptyAndAnUnsentLogIsKept)
{
    THttpTestServer server;
    UseReportUrl(server.Url("/report"));
    TLog::Global().Debug("not for the report");
    TExceptionReportDlg dialog("failure", SmallPicture());
    dialog.show();
    auto* log = Child<QPlainTextEdit>(&dialog, "edtLog");
    auto* picture = Child<QToolButton>(&dialog, "btnScreenshot");
    EXPECT_NE(log->toPlainText().indexOf("not for the report"), -1);
    EXPECT_TRUE(log->isVisible() && picture->isVisible());

    QTest::keyClick(Child<QCheckBox>(&dialog, "chkIncludeLog"), Qt::Key_Space);
    QTest::keyClick(Child<QCheckBox>(&dialog, "chkIncludeScreenshot"), Qt::Key_Space);
    EXPECT_FALSE(log->isVisible() || picture->isVisible());
    QTest::mouseClick(Child<QPushButton>(&dialog, "btnSend"), Qt::LeftButton);

    ASSERT_EQ(server.Requests.size(), 1u);
    auto fields = Fields(server.Requests[0]);
    EXPECT_EQ(fields["log"].Content, "");
    EXPECT_EQ(fields["screenshot"].Content, "");
    EXPECT_EQ(fields["screenshot"].FileName, "");
    EXPECT_NE(TDebugHelper::GetDebugText().find("not for the report"), std::string::npos);
}

// Without an address the dialog says that reports are not sent and saves the
// report instead: a MIME document holding the form the post would send.
TEST_F(ExceptionReport, WithoutAnAddressTheReportIsSavedToAFile)
{
    UseReportUrl("");
    TLog::Global().Debug("step before the failure");
    const QString picture = SmallPicture();
    TExceptionReportDlg dialog("Access violation at address 0", picture);
    dialog.show();
    auto* notSent = Child<QLabel>(&dialog, "lblNotSent");
    EXPECT_TRUE(notSent->isVisible());
    EXPECT_TRUE(notSent->text().startsWith("Error reports are not sent")) << notSent->text().toStdString();
    EXPECT_EQ(dialog.findChild<QPushButton*>("btnSend"), nullptr);
    EXPECT_TRUE(Child<QPushButton>(&dialog, "btnSave")->isVisible());

    // A file that cannot be written is said, and the dialog stays.
    EXPECT_FALSE(dialog.Save(QString::fromStdString(Home.Dir().File("missing/report.mime"))));
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_TRUE(Dialogs.Messages[0].Text.starts_with("The report was not saved: ")) << Dialogs.Messages[0].Text;
    EXPECT_TRUE(dialog.isVisible());

    const std::string path = Home.Dir().File("report.mime");
    ASSERT_TRUE(dialog.Save(QString::fromStdString(path)));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QByteArray body;
    const auto headers = ParseHeaderBlock(QByteArray::fromStdString(ReadWholeFile(path)), body);
    EXPECT_EQ(headers.at("mime-version"), "1.0");
    auto fields = Fields(ParseFormData(headers.at("content-type"), body));
    EXPECT_EQ(fields["msg"].Content, "Access violation at address 0");
    EXPECT_NE(fields["log"].Content.indexOf("step before the failure"), -1);
    EXPECT_EQ(fields["screenshot"].ContentType, "mime/jpeg");
    EXPECT_EQ(fields["screenshot"].Content, FileBytes(picture));
    EXPECT_EQ(TDebugHelper::GetDebugText().find("step before the failure"), std::string::npos);
}

// The reply of the report service is shown once the dialog has closed.
TEST_F(ExceptionReport, TheReplyIsShownAfterTheDialogCloses)
{
    THttpTestServer server;
    server.Body = "Known problem: see ticket 5";
    UseReportUrl(server.Url("/report"));
    SetExceptionReportHandler(TExceptionReportDlg::ShowReport);
    QString reply;
    WhenModal<TExceptionReportDlg>([&](TExceptionReportDlg* dialog) {
        WhenModal<TTextViewDlg>([&](TTextViewDlg* view) {
            reply = Child<QPlainTextEdit>(view, "edtText")->toPlainText();
            view->reject();
        });
        QTest::mouseClick(Child<QPushButton>(dialog, "btnSend"), Qt::LeftButton);
    });
    ShowExceptionReport("failure");
    EXPECT_EQ(reply, "Known problem: see ticket 5");
}
