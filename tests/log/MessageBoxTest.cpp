#include "log/UMessageBox.h"

#include <gtest/gtest.h>

// Nobody can answer in an unattended run: a question must never be taken as
// a yes.
TEST(MessageBox, WithoutAWindowQuestionsGetTheCautiousAnswer)
{
    EXPECT_FALSE(ConfirmMessageBox("Drop table x?"));
    EXPECT_EQ(AskMessageBox({"", "Save?", TMessageKind::Question, TMessageButtons::YesNoCancel}),
              TMessageAnswer::Cancel);
    EXPECT_EQ(AskMessageBox({"", "Save?", TMessageKind::Question, TMessageButtons::YesNo}), TMessageAnswer::No);
    EXPECT_EQ(AskInputBox({"", "Value of n", ""}), std::nullopt);
}
