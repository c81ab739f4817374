// SPDX-License-Identifier: GPL-3.0-or-later
// Forms are built only from registered layouts, and controls are found by name and kind;
// a mistake in either is an error, not a null control.
#include "tests/support/toolkit/test_form.h"

#include "toolkit/check_box.h"
#include "toolkit/label.h"
#include "toolkit/layout.h"
#include "toolkit/memo.h"
#include "toolkit/picture.h"
#include "toolkit/up_down.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Log = std::vector<std::string>;

TEST(ToolkitLayoutTest, BuildingAFormOfAnUnregisteredClassThrows)
{
    EXPECT_THROW(tk::createForm<tk::Form>(std::string_view("TNoSuchForm")), std::runtime_error);
    // The lookup must match kind and name together: TestForm's class name is registered, since
    // other tests build the form from it, yet asking for it as a bitmap fails.
    EXPECT_THROW(tk::findResource("BITMAP", TestForm::className), std::runtime_error) << "a name of another kind";
}

// The reference that control() returns is dropped inside lookUp, because only the throw matters.
struct LookUpCase {
    const char* name;
    std::function<void(const tk::Form&)> lookUp;
};

TEST(ToolkitLayoutTest, LookingUpAControlByAWrongNameOrKindThrows)
{
    const std::vector<LookUpCase> cases = {
        {"no such name", [](const tk::Form& f) { f.control<tk::Label>("Label99"); }},
        {"a label as a picture", [](const tk::Form& f) { f.control<tk::Picture>("Label1"); }},
        {"a timer as an up-down", [](const tk::Form& f) { f.control<tk::UpDown>("Timer1"); }},
        {"a memo as a check box", [](const tk::Form& f) { f.control<tk::CheckBox>("Memo1"); }},
        {"names are case-sensitive", [](const tk::Form& f) { f.control<tk::Label>("label1"); }},
    };
    // Declared before the form because the form writes to it until its own destruction, as the
    // destroy entry in the next test shows.
    Log log;
    const auto form = tk::createForm<TestForm>(log);
    for (const LookUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.lookUp(*form), std::logic_error);
    }
    // The right name with the right kind passes, so the Memo1 case above fails for its kind and
    // not for a missing control.
    EXPECT_NO_THROW(form->control<tk::Memo>("Memo1"));
}

// The destroy entry carries Label1's caption, so "destroy last" proves that the label still
// exists, with its latest caption, when the destruction event runs.
TEST(ToolkitLayoutTest, CreationAndDestructionEventsSeeEveryControl)
{
    Log log;
    {
        const auto form = tk::createForm<TestForm>(log);
        EXPECT_EQ(log, Log{"create"});
        form->control<tk::Label>("Label1").setCaption("last");
    }
    EXPECT_EQ(log, (Log{"create", "destroy last"}));
}

} // namespace
