#pragma once

#include "util/UStringList.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QDialogButtonBox;
class QPlainTextEdit;
class QToolButton;
class TMultipartFormData;

// The dialog "Error Message": the error, the debug log and a screenshot of the
// window where it happened, sent as one multipart form to config.ini
// [ErrorReport] Url, or saved to a file when no address is set.
class TExceptionReportDlg : public QDialog {
    Q_OBJECT
public:
    // `screenshotPath` is the captured picture, empty when there is none.
    TExceptionReportDlg(const std::string& message, const QString& screenshotPath, QWidget* parent = nullptr);

    // The window's exception-report handler: captures the active window,
    // shows the dialog modally, then the server's reply when there is one.
    static void ShowReport(const std::string& message);
    // Grabs the active window into AppDataFolder("Tabrelay") + "screenshot.jpg";
    // empty when no window is active or the picture cannot be saved.
    static QString CaptureScreenshot();

    // The report as it would be sent now: the fields in their fixed order,
    // "screenshot" and "log" only filled when they are included.
    TStringList ReportFields() const;

    // What "Send Report" does: posts the report and closes the dialog with
    // the reply remembered. A failure is shown and leaves the dialog open.
    bool Send();
    // What "Save Report..." does once a file is chosen: writes the report as
    // a MIME document (the form the post would send) and closes the dialog.
    bool Save(const QString& path);
    const QString& ReplyText() const { return FReplyText; }

private:
    QWidget* CreatePicture();
    TMultipartFormData ReportForm() const;
    void AskSave();
    // Runs the work with the buttons disabled; on success the report is
    // delivered: the sent log is cleared and the dialog closes.
    bool Deliver(const std::function<void()>& work, const std::string& failure);

    std::string FMessage;
    QString FScreenshotPath;
    QString FReplyText;
    QCheckBox* FIncludeLog;
    QCheckBox* FIncludeScreenshot;
    QPlainTextEdit* FLog;
    QDialogButtonBox* FButtons;
};
