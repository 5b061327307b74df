/*
 * Hooks the job dialogs into the core for the lifetime of this object. The creator's
 * ShowBatchDialog and the factory's three dialog hooks capture the parent widget and the creator
 * by reference. The destructor clears every one of them, so no hook is left holding those
 * references.
 */
#include "ui/jobs/UJobDialogs.h"

#include "app/UDialogFactory.h"
#include "app/ULogonBatchFileCreator.h"
#include "app/ULogonBatchOptions.h"
#include "app/UTaskScheduler.h"
#include "ui/jobs/ULogonBatchFileCreateDlg.h"
#include "ui/jobs/UStartTaskDlg.h"
#include "ui/jobs/UTaskListForm.h"

TJobDialogs::TJobDialogs(QWidget& parent, TBatchFileCreator& creator) : FCreator(creator)
{
    FCreator.ShowBatchDialog = [&parent](TBatchOptions& options) {
        // The cast throws std::bad_cast unless the options are logon batch options.
        TLogonBatchFileCreateDlg dialog(dynamic_cast<TLogonBatchOptions&>(options), &parent);
        dialog.RunDialog();
    };
    // From the main window all fields start empty.
    TDialogFactory::SetBatchFileDialog([&creator] { creator.ShowDialog(""); });
    TDialogFactory::SetTaskListDialog([&parent] {
        TTaskListForm form(TTaskScheduler::OfSystem(), &parent);
        form.exec();
    });
    TDialogFactory::SetStartTaskDialog([&parent] {
        TDialogFactory dialogs;
        TStartTaskDlg dialog(dialogs, &parent);
        dialog.exec();
    });
}

TJobDialogs::~TJobDialogs()
{
    FCreator.ShowBatchDialog = nullptr;
    TDialogFactory::SetBatchFileDialog(nullptr);
    TDialogFactory::SetTaskListDialog(nullptr);
    TDialogFactory::SetStartTaskDialog(nullptr);
}
