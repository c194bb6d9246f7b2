#pragma once
// The controllers others call register themselves in a static `Instance` of their class. A slot
// member clears that static when its component goes, so no caller ever reaches a dead object:
//
//   class CameraControl : public eng::Component {
//   public:
//       static inline CameraControl* Instance = nullptr;
//       void awake() override { slot_.claim(this); }
//   private:
//       eng::InstanceSlot<CameraControl> slot_{Instance};
//   };
//
// A newer object that claims the slot takes it over; the older one then leaves it alone.

namespace eng {

template <class T>
class InstanceSlot {
public:
    explicit InstanceSlot(T*& instance) : instance_(instance) {}
    ~InstanceSlot() { release(); }
    InstanceSlot(const InstanceSlot&) = delete;
    InstanceSlot& operator=(const InstanceSlot&) = delete;

    void claim(T* self) {
        self_ = self;
        instance_ = self;
    }
    /// Clears the static if it still names this object.
    void release() {
        if (self_ && instance_ == self_) instance_ = nullptr;
        self_ = nullptr;
    }

private:
    T*& instance_;
    T* self_ = nullptr;
};

}  // namespace eng
