/*
 * Schedules and cancels reminders through static calls on a Java plugin class and keeps the
 * scheduled ids in the saved game. The call to use must come first, since the accessors for the
 * bridge and the store throw while their pointers are null. SendPush adds an id to the stored
 * record, and CancelAllScheduleNotification later walks that record and empties it.
 */
#include "game/services/MyNotification.h"

#include "game/screens/SavedState.h"
#include "game/services/AndroidSDKClient.h"

namespace game {

void MyNotification::use(eng::JavaBridge* bridge, eng::PreferencesStore* store) {
    bridge_ = bridge;
    store_ = store;
    activity.reset();
    pluginActivity.reset();
}

eng::JavaBridge& MyNotification::bridge() {
    if (!bridge_) throw eng::JavaError("no Java bridge for the notification plugin");
    return *bridge_;
}

eng::PreferencesStore& MyNotification::store() {
    if (!store_) throw eng::JavaError("no saved game to keep the notification ids in");
    return *store_;
}

// activity alone marks both handles as fetched, so it is set last: if findClass throws, it stays
// unset and the next call fetches both again.
void MyNotification::fetchHandles() {
    if (activity) return;
    eng::JavaRef a = AndroidSDKClient::currentActivity(bridge());
    pluginActivity = bridge().findClass(PluginActivityClassName);
    activity = a;
}

// Reads activity, so fetchHandles has to run before it.
eng::JavaValue MyNotification::context() { return bridge().call(activity, "getApplicationContext", {}); }

void MyNotification::SendPush(const std::string& title, const std::string& des, int timeDelay, bool isSpecial,
                              const std::string& callBack) {
    std::int32_t id = std::uniform_int_distribution<std::int32_t>(0, kMaxId)(random_);
    NotificationData record = loadNotificationRecord(store());
    record.notificationID.push_back(id);
    saveNotificationRecord(store(), record);
    fetchHandles();
    bridge().callStatic(pluginActivity, isSpecial ? "startSpecial" : "start",
                        {context(), id, title, des, kPluginMode, timeDelay, callBack});
}

void MyNotification::CancelAllDisplayNotification() {
    fetchHandles();
    bridge().callStatic(pluginActivity, "clearAllNotification", {context()});
}

void MyNotification::CancelAllScheduleNotification() {
    NotificationData record = loadNotificationRecord(store());
    // No handles needed when there is nothing to cancel: an empty record makes no plugin call.
    if (!record.notificationID.empty()) fetchHandles();
    for (std::int32_t id : record.notificationID)
        bridge().callStatic(pluginActivity, "CancelScheduledNotification", {activity, id});
    // Reached only when no cancel call threw; after a failure the stored record keeps its ids and
    // the next call goes through them again.
    record.notificationID.clear();
    saveNotificationRecord(store(), record);
}

std::string MyNotification::GetNotificationCallback() {
    eng::JavaRef a = AndroidSDKClient::currentActivity(bridge());
    eng::JavaValue intent = bridge().call(a, "getIntent", {});
    if (!bridge().call(intent.asObject(), "hasExtra", {kCallBackExtra}).asBool()) return "";
    std::string tag = bridge().call(intent.asObject(), "getStringExtra", {kCallBackExtra}).asString();
    // Without this, a second call on the same intent would return the tag again.
    bridge().call(intent.asObject(), "removeExtra", {kCallBackExtra});
    return tag;
}

}  // namespace game
