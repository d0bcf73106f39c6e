// Command routing: route order, update handlers, and unmapped commands shown disabled.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/CommandRoute.h"

namespace {

std::vector<std::string> g_calls;

class Target : public CCmdTarget {
public:
    explicit Target(std::string name) : m_name(std::move(name)) {}
    void OnA() { g_calls.push_back(m_name + ":A"); }
    void OnRange(UINT id) { g_calls.push_back(m_name + ":" + std::to_string(id)); }
    void OnUpdateA(CCmdUI* ui)
    {
        ui->Enable(m_enableA);
        ui->SetCheck(1);
    }

    bool m_enableA = true;

protected:
    std::string m_name;
};

// Maps command 1 (A) and the range 100-115.
class View : public Target {
public:
    using Target::Target;

protected:
    const qm::CommandTableBase* GetCommandTable() const override
    {
        static const auto table = qm::CommandTable<View>().On(1, &View::OnA).OnRange(100, 115, &View::OnRange);
        return &table;
    }
};

// Maps command 1 too, and an update handler for it and for command 2, which only the app handles.
class Frame : public Target {
public:
    using Target::Target;
    void OnUpdateB(CCmdUI* ui) { ui->Enable(FALSE); }

protected:
    const qm::CommandTableBase* GetCommandTable() const override
    {
        static const auto table =
            qm::CommandTable<Frame>().On(1, &Frame::OnA).OnUpdate(1, &Frame::OnUpdateA).OnUpdate(2, &Frame::OnUpdateB);
        return &table;
    }
};

// A derived class's table falls back to its base class's.
class DerivedFrame : public Frame {
public:
    using Frame::Frame;
    void OnC() { g_calls.push_back(m_name + ":C"); }

protected:
    const qm::CommandTableBase* GetCommandTable() const override
    {
        static const auto table = qm::CommandTable<DerivedFrame>(Frame::GetCommandTable()).On(3, &DerivedFrame::OnC);
        return &table;
    }
};

class App : public Target {
public:
    using Target::Target;
    void OnB() { g_calls.push_back(m_name + ":B"); }

protected:
    const qm::CommandTableBase* GetCommandTable() const override
    {
        static const auto table = qm::CommandTable<App>().On(2, &App::OnB);
        return &table;
    }
};

class CommandRouteTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    View view{"view"};
    DerivedFrame frame{"frame"};
    App app{"app"};
};

TEST_F(CommandRouteTest, FirstTargetOnTheRouteThatMapsTheCommandHandlesIt)
{
    qm::CommandRoute route{&view, nullptr, &frame, nullptr, &app};
    EXPECT_TRUE(route.Execute(1));
    EXPECT_TRUE(route.Execute(2));
    EXPECT_TRUE(route.Execute(3));
    EXPECT_TRUE(route.Execute(107));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"view:A", "app:B", "frame:C", "view:107"}));

    qm::CommandRoute withoutView{nullptr, nullptr, &frame, nullptr, &app};
    g_calls.clear();
    EXPECT_TRUE(withoutView.Execute(1));
    EXPECT_FALSE(withoutView.Execute(107));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"frame:A"}));
}

TEST_F(CommandRouteTest, UnmappedCommandIsNotRunAndShownDisabled)
{
    qm::CommandRoute route{&view, &frame, &app};
    EXPECT_FALSE(route.Execute(999));
    EXPECT_FALSE(route.IsEnabled(999));
    EXPECT_FALSE(route.IsEnabled(116)); // just past the view's range
    EXPECT_TRUE(route.IsEnabled(100));  // mapped, no update handler: enabled
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(CommandRouteTest, UpdateHandlerAnywhereOnTheRouteDecidesTheState)
{
    qm::CommandRoute route{&view, &frame, &app};
    frame.m_enableA = false;
    CCmdUI a(1);
    route.Update(a);
    EXPECT_EQ(a.m_enabled, false); // the frame's update handler wins over the view's mere handler
    EXPECT_EQ(a.m_check, 1);

    // The app handles 2, but the frame's update handler disables it.
    EXPECT_FALSE(route.IsEnabled(2));
    qm::CommandRoute appOnly{&app};
    EXPECT_TRUE(appOnly.IsEnabled(2));
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
