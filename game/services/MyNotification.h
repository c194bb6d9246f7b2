#pragma once
// Local reminders through the platform's notification plugin (a Java class with static
// methods). Every scheduled id is stored in the saved game's "notification_data" before the
// plugin is asked, so a later run can cancel it even when scheduling failed. The host activity
// and the plugin class are fetched on first use and held; GetNotificationCallback asks for the
// activity afresh. Failures of the plugin come out as eng::JavaError, uncaught here.
//
// The statics work on the bridge and store given to `use` (the services controller does so at
// creation; a new run's `use` drops the handles of the last one). Main thread only.
#include <cstdint>
#include <random>
#include <string>

#include "engine/platform/JavaBridge.h"

namespace eng {
class PreferencesStore;
}

namespace game {

class MyNotification {
public:
    static constexpr const char* PluginActivityClassName = "org.tumbleroot.notify.PushUtil";
    /// The launch intent's extra that holds the tag of the reminder the app was opened from.
    static constexpr const char* kCallBackExtra = "call_back";
    /// The plugin's fifth argument, always this.
    static constexpr int kPluginMode = 1;
    /// Ids are drawn uniformly from 0 to this (2147483647 itself is never drawn).
    static constexpr std::int32_t kMaxId = 2147483646;

    static void use(eng::JavaBridge* bridge, eng::PreferencesStore* store);

    static void SendPush(const std::string& title, const std::string& des, int timeDelay, bool isSpecial,
                         const std::string& callBack);
    static void CancelAllDisplayNotification();
    static void CancelAllScheduleNotification();
    /// The tag of the reminder that opened the app, once; "" on an ordinary launch.
    static std::string GetNotificationCallback();

private:
    static eng::JavaBridge& bridge();
    static eng::PreferencesStore& store();
    static void fetchHandles();
    static eng::JavaValue context();

    static inline eng::JavaBridge* bridge_ = nullptr;
    static inline eng::PreferencesStore* store_ = nullptr;
    static inline eng::JavaRef activity;
    static inline eng::JavaRef pluginActivity;
    static inline std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
