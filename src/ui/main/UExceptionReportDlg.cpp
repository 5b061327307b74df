/*
 * Shows the report dialog for an unhandled error and delivers the report. ShowReport lets only one
 * dialog open at a time, grabs the active window as a JPEG first, and afterwards shows any reply
 * the server sent. The dialog offers the debug log and the screenshot, each behind its own check
 * box. With a report address configured, the report is posted as multipart form data; otherwise it
 * is saved as a MIME file. Both paths go through Deliver, which locks the buttons, reports a
 * failure in a message box and, on success, clears the included log and closes the dialog.
 */
#include "ui/main/UExceptionReportDlg.h"

#include "app/UApp.h"
#include "log/UDebugHelper.h"
#include "log/UExceptionReport.h"
#include "log/ULog.h"
#include "log/UMessageBox.h"
#include "settings/UErrorReportSettings.h"
#include "ui/common/USlotGuard.h"
#include "ui/common/UTextViewDlg.h"
#include "ui/main/UFormPost.h"
#include "ui/main/UMultipartFormData.h"
#include "util/UExceptions.h"
#include "util/UUserFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStyle>
#include <QSysInfo>
#include <QTextCursor>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <chrono>
#include <optional>
#include <utility>

namespace {

// The type the report service expects for a screenshot, by the extension of
// the picture's file (not by anything else in its path).
QByteArray ScreenshotContentType(const QString& path)
{
    static const std::pair<const char*, const char*> Types[] = {
        {"jpg", "mime/jpeg"}, {"jpeg", "mime/jpeg"}, {"gif", "mime/gif"}, {"png", "mime/png"}};
    // Compared in lower case, so "SHOT.JPG" gives the jpeg type; an unknown or missing extension
    // gives the octet-stream type.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const auto& [extension, type] : Types)
        if (suffix == extension)
            return type;
    return "application/octet-stream";
}

} // namespace

TExceptionReportDlg::TExceptionReportDlg(const std::string& message, const QString& screenshotPath, QWidget* parent)
    : QDialog(parent), FMessage(message), FScreenshotPath(screenshotPath),
      FIncludeLog(new QCheckBox("Include Log", this)), FIncludeScreenshot(new QCheckBox("Include Screenshot", this)),
      FLog(new QPlainTextEdit(QString::fromStdString(TDebugHelper::GetDebugText()), this)),
      FButtons(new QDialogButtonBox(this))
{
    setObjectName("ExceptionReportDlg");
    setWindowTitle("Error Message");

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    auto* caption = new QLabel(this);
    caption->setObjectName("lblMessage");
    // Plain text: a message holding "<" must read as it was raised.
    caption->setTextFormat(Qt::PlainText);
    // The label shows the caption made from the message; the tooltip keeps the message in full.
    caption->setText(QString::fromStdString(ExceptionReportCaption(message)));
    caption->setToolTip(QString::fromStdString(message));
    caption->setWordWrap(true);
    caption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(caption, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Whether an address is configured picks the button's text, name and slot below.
    const bool sending = !TErrorReportSettings::Url().empty();
    if (!sending) {
        auto* notSent = new QLabel("Error reports are not sent: config.ini has no address in section [ErrorReport], "
                                   "key Url. Save the report to a file to pass it on.",
                                   this);
        notSent->setObjectName("lblNotSent");
        notSent->setWordWrap(true);
        layout->addWidget(notSent);
    }

    FIncludeLog->setObjectName("chkIncludeLog");
    FIncludeLog->setChecked(true);
    FLog->setObjectName("edtLog");
    FLog->setReadOnly(true);
    FLog->setAccessibleName("Debug log");
    FLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab stops four spaces wide in the fixed font.
    FLog->setTabStopDistance(QFontMetricsF(FLog->font()).horizontalAdvance(' ') * 4);
    // The lines just before the error matter most.
    FLog->moveCursor(QTextCursor::End);
    // Then to the start of that last line, so the view is not scrolled sideways.
    FLog->moveCursor(QTextCursor::StartOfBlock);
    connect(FIncludeLog, &QCheckBox::toggled, FLog, &QWidget::setVisible);
    layout->addWidget(FIncludeLog);
    layout->addWidget(FLog, 1);

    FIncludeScreenshot->setObjectName("chkIncludeScreenshot");
    layout->addWidget(FIncludeScreenshot);
    // Without a screenshot the box stays unchecked and disabled, so ReportFields sends an empty
    // screenshot value.
    if (FScreenshotPath.isEmpty()) {
        FIncludeScreenshot->setEnabled(false);
    } else {
        QWidget* picture = CreatePicture();
        connect(FIncludeScreenshot, &QCheckBox::toggled, picture, &QWidget::setVisible);
        FIncludeScreenshot->setChecked(true);
        layout->addWidget(picture, 0, Qt::AlignLeft);
    }

    QPushButton* deliver =
        FButtons->addButton(sending ? "Send Report" : "Save Report...", QDialogButtonBox::AcceptRole);
    deliver->setObjectName(sending ? "btnSend" : "btnSave");
    deliver->setDefault(true);
    QPushButton* close = FButtons->addButton("Close", QDialogButtonBox::RejectRole);
    close->setObjectName("btnClose");
    if (sending)
        connect(deliver, &QPushButton::clicked, this, Guarded([this] { Send(); }));
    else
        connect(deliver, &QPushButton::clicked, this, Guarded([this] { AskSave(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(FButtons);

    resize(680, 620);
}

QWidget* TExceptionReportDlg::CreatePicture()
{
    auto* picture = new QToolButton(this);
    picture->setObjectName("btnScreenshot");
    picture->setAccessibleName("Screenshot");
    picture->setToolTip("Open the screenshot");
    picture->setAutoRaise(true);
    const QPixmap shot(FScreenshotPath);
    picture->setIcon(shot);
    // Fits the picture inside 360 by 200 and keeps its shape: a 1920 by 1080 shot becomes 355 by
    // 200.
    picture->setIconSize(shot.size().scaled(360, 200, Qt::KeepAspectRatio));
    connect(picture, &QToolButton::clicked, this,
            Guarded([this] { QDesktopServices::openUrl(QUrl::fromLocalFile(FScreenshotPath)); }));
    return picture;
}

void TExceptionReportDlg::ShowReport(const std::string& message)
{
    // An error raised while a report is open is in the logs already; more
    // dialogs stacked on top would only bury the first.
    static bool open = false;
    if (open)
        return;
    open = true;
    // The guard clears the flag when the method leaves, also through an exception.
    const auto reopen = qScopeGuard([] { open = false; });

    QWidget* parent = QApplication::activeWindow();
    // The screenshot is grabbed before the dialog exists, so it shows the window that was active
    // at the error.
    TExceptionReportDlg dialog(message, CaptureScreenshot(), parent);
    dialog.exec();
    // A non-empty reply from the report service is shown once the dialog has closed.
    if (!dialog.ReplyText().isEmpty())
        TTextViewDlg("Error Report Reply", dialog.ReplyText(), parent).exec();
}

QString TExceptionReportDlg::CaptureScreenshot()
{
    QWidget* window = QApplication::activeWindow();
    // No active window means no screenshot.
    if (!window)
        return {};
    // The report must open even when the picture cannot be stored.
    try {
        const QString path = QString::fromStdString(AppDataFolder("Tabrelay")) + "screenshot.jpg";
        // JPEG at quality 70; a failed save is logged and the report goes on without a picture.
        if (window->grab().save(path, "JPG", 70))
            return path;
        TLog::Global().Warn("The screenshot could not be saved to " + path.toStdString());
    } catch (const std::exception& e) {
        TLog::Global().Warn(std::string("No screenshot: ") + e.what());
    }
    return {};
}

TStringList TExceptionReportDlg::ReportFields() const
{
    // Falls back to SystemInfoText when no TApp instance exists.
    const std::string systemInfo = TApp::HasInstance() ? TApp::Instance().GetSystemInfo() : SystemInfoText();
    TStringList fields;
    fields.SetValue("app_name", "Tabrelay");
    fields.SetValue("os_version", OsVersionText());
    fields.SetValue("app_version",
                    std::string(TABRELAY_VERSION) + " (" + QSysInfo::buildCpuArchitecture().toStdString() + ")");
    // They name the versions of two desktop programs that do not exist here;
    // the report service still expects the fields.
    fields.SetValue("access_version", "");
    fields.SetValue("excel_version", "");
    fields.SetValue("info", "Exception: " + FMessage + "\r\n\r\nSystem Info: " + systemInfo);
    fields.SetValue("msg", FMessage);
    // An unchecked box sends an empty value, which ReportForm then adds as a plain field.
    fields.SetValue("screenshot", FIncludeScreenshot->isChecked() ? FScreenshotPath.toStdString() : "");
    fields.SetValue("log", FIncludeLog->isChecked() ? TDebugHelper::GetDebugText() : "");
    return fields;
}

TMultipartFormData TExceptionReportDlg::ReportForm() const
{
    TMultipartFormData form;
    const TStringList fields = ReportFields();
    for (int i = 0; i < fields.Count(); ++i) {
        const QString name = QString::fromStdString(fields.Names(i));
        const QString value = QString::fromStdString(fields.ValueFromIndex(i));
        // Any field whose name contains "screenshot", in any case, becomes a file upload when it
        // holds a path. The path's extension picks the content type.
        if (name.toLower().contains("screenshot") && !value.isEmpty())
            form.AddFile(name, value, ScreenshotContentType(value));
        else
            form.AddField(name, value);
    }
    return form;
}

bool TExceptionReportDlg::Send()
{
    return Deliver(
        [this] {
            // The reply is kept for ShowReport; the timeout is read in seconds from the settings.
            FReplyText = PostForm(QString::fromStdString(TErrorReportSettings::Url()), ReportForm(),
                                  std::chrono::seconds(TErrorReportSettings::Timeout()));
        },
        "The report was not sent: ");
}

bool TExceptionReportDlg::Save(const QString& path)
{
    return Deliver(
        [&] {
            const TMultipartFormData::TEncoded encoded = ReportForm().Encode();
            QSaveFile file(path);
            // QSaveFile writes to a temporary file and replaces the target only on commit. A
            // failed open, write or commit therefore leaves any earlier file as it was, and throws
            // with the file's error text.
            if (!file.open(QIODevice::WriteOnly) ||
                file.write("MIME-Version: 1.0\r\nContent-Type: " + encoded.ContentType + "\r\n\r\n" + encoded.Body) <
                    0 ||
                !file.commit())
                throw ETabrelayError(path.toStdString() + ": " + file.errorString().toStdString());
        },
        "The report was not saved: ");
}

void TExceptionReportDlg::AskSave()
{
    const QString path = QFileDialog::getSaveFileName(
        this, "Save Report", QString::fromStdString(UserDocumentsFolder()) + "/tabrelay-error-report.mime",
        "Error reports (*.mime);;All files (*)");
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty())
        Save(path);
}

bool TExceptionReportDlg::Deliver(const std::function<void()>& work, const std::string& failure)
{
    std::optional<std::string> error;
    {
        FButtons->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The cursor and buttons come back before any message box, also when work throws.
        const auto restore = qScopeGuard([this] {
            QApplication::restoreOverrideCursor();
            FButtons->setEnabled(true);
        });
        try {
            work();
        } catch (const std::exception& e) {
            // Only std::exception is caught here; its message is shown after the block.
            error = e.what();
        }
    }
    // Shown here rather than through the slot guard, whose report would open
    // a second report on top of this one.
    if (error) {
        ShowMessageBox(failure + *error);
        return false;
    }
    if (FIncludeLog->isChecked())
        TDebugHelper::ClearDebugLog();
    // Closes the dialog only on success; after a failure it stays open so the user can try again.
    accept();
    return true;
}
