// Local reminders: the ten of the return schedule with their delays, tags and texts, the ids kept
// in the saved game so the next schedule cancels them, the empty record, the launch tag read once,
// and a failing plugin that leaves the game running.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/screens/SavedState.h"
#include "game/services/MyNotification.h"
#include "game/services/ServicesScene.h"
#include "support/RecordingHost.h"

namespace {

struct Reminders : ::testing::Test {
    test::RecordingHost host;
    std::unique_ptr<test::ServicesScene> s;
    void SetUp() override {
        s = std::make_unique<test::ServicesScene>(
            test::ServicesSetUp{.desktopSdk = false, .before = [this](eng::Runtime&, eng::HostBridge& b) { host.define(b); }});
        s->frames(1);
        // Start-up has made its own native calls by now; dropping them lets a test's list begin
        // with the calls it causes itself.
        host.calls.clear();
    }
    // Decodes the record from the store on each call, so the tests see what was really saved and
    // not a list held in memory.
    std::vector<std::int32_t> storedIds() const { return game::loadNotificationRecord(*s->store).notificationID; }
};

TEST_F(Reminders, InitPushSchedulesTheTenOfTheTableAndStoresTheirIds) {
    ASSERT_TRUE(s->ads()->callOperation("InitPush"));
    std::vector<std::int32_t> ids = storedIds();
    // Must stop the test on failure, because the loop below indexes ids up to 9.
    ASSERT_EQ(ids.size(), 10u);
    const std::string ctx = "<android.app.Application>";
    struct Row {
        int delay;
        const char* tag;
        const char* body;
    };
    const Row table[] = {
        {43200, "test", "Thank you for download my game. Do you want to play game now?"},
        {86400, "day1", "Thank you for download my game. Do you want to play game now?"},
        {172800, "day2", "Start game to get reward now !"},
        {259200, "day3", "Hey! It's time for relax. "},
        {345600, "day4", "Now you can get back to finish mission."},
        {432000, "day5", "Go get your daily reward !"},
        {518400, "day6", "Ready to return for an adventure ?"},
        {604800, "day7", "Don't forget to relax your mind"},
        {864000, "day10", "Hey! It's time for relax."},
        {1295000, "day15", "Thank you for download my game.Do you want to play game now?"},
    };
    // A fresh store holds no ids, so the run begins with the clear-all call and no single cancel
    // comes before the ten schedules.
    std::vector<std::string> expected = {"PushUtil.clearAllNotification(" + ctx + ")"};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_GE(ids[i], 0);
        EXPECT_LE(ids[i], 2147483646);
        // With id 5 in the second row this gives startSpecial(<android.app.Application>, 5,
        // "Tumbleroot", the text, 1, 86400, "day1").
        expected.push_back("PushUtil.startSpecial(" + ctx + ", " + std::to_string(ids[i]) + ", \"Tumbleroot\", \"" +
                           table[i].body + "\", 1, " + std::to_string(table[i].delay) + ", \"" + table[i].tag + "\")");
    }
    // Comparing the whole list also fails on an extra call or a changed order.
    EXPECT_EQ(host.callsOf("PushUtil."), expected);
}

TEST_F(Reminders, ASecondScheduleCancelsTheFirstTenAndKeepsOnlyItsOwn) {
    s->ads()->callOperation("InitPush");
    std::vector<std::int32_t> first = storedIds();
    host.calls.clear();
    s->ads()->callOperation("InitPush");
    std::vector<std::string> cancels = host.callsOf("PushUtil.CancelScheduledNotification");
    ASSERT_EQ(cancels.size(), 10u);
    // The cancels must come in the order in which the ids were saved.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(cancels[i], "PushUtil.CancelScheduledNotification(<" + std::string(test::kActivityClass) + ">, " +
                                  std::to_string(first[i]) + ")");
    EXPECT_EQ(storedIds().size(), 10u);
    EXPECT_NE(storedIds(), first);
}

TEST_F(Reminders, AnEmptyOrMissingRecordCancelsNothingAndSavesAnEmptyOne) {
    ASSERT_FALSE(s->store->hasKey("notification_data"));
    for (int round = 0; round < 2; ++round) {
        host.calls.clear();
        game::MyNotification::CancelAllScheduleNotification();
        EXPECT_TRUE(host.calls.empty());
        EXPECT_EQ(s->store->getString("notification_data"), "{\"notificationID\":[]}");
        // Leaves the key present but empty, which is a different case from the first round's
        // absent key.
        s->store->setString("notification_data", "");  // the second round: an empty text
    }
}

TEST_F(Reminders, TheLaunchTagIsReadOnceThenIsGone) {
    EXPECT_EQ(game::MyNotification::GetNotificationCallback(), "") << "an ordinary launch";
    host.extras.emplace_back("call_back", "day3");
    EXPECT_EQ(game::MyNotification::GetNotificationCallback(), "day3");
    // The test removes nothing from the extras itself, so the empty answer shows that the read
    // before it used the tag up.
    EXPECT_EQ(game::MyNotification::GetNotificationCallback(), "");
}

TEST_F(Reminders, AFailingPluginKeepsTheIdAndTheGameGoesOn) {
    host.throwing = {"startSpecial"};
    eng::LogCapture log;
    s->ads()->callOperation("InitPush");
    EXPECT_TRUE(log.contains("reminders could not be scheduled: java.lang.RuntimeException: startSpecial failed"));
    // The failure on the first reminder ends the run, so one id is stored and not ten.
    EXPECT_EQ(storedIds().size(), 1u) << "stored before the plugin was asked";
    host.throwing.clear();
    host.calls.clear();
    s->ads()->callOperation("InitPush");
    EXPECT_EQ(host.callsOf("PushUtil.CancelScheduledNotification").size(), 1u);
    // Ten and not eleven: the id left by the failed run is cancelled and then replaced, not added
    // to.
    EXPECT_EQ(storedIds().size(), 10u);
}

}  // namespace
