// OutOfShieldHook: what the shield button asks of the out-of-shields dialog (which lives with the shop).
// The dialog implements this beside Component; the button finds the first active one and does nothing
// when the scene has none.
#pragma once

namespace orv {

class OutOfShieldHook {
 public:
  virtual ~OutOfShieldHook() = default;
  virtual void ShowOutofShield() = 0;
};

}  // namespace orv
