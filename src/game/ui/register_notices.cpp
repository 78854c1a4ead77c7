/*
 * Ties the notice, pop-up and tutorial components to the type names, field names and operation
 * names in the registry.
 */
#include "game/ui/register_notices.h"

#include "game/level/notice.h"
#include "game/ui/get_item_popup.h"
#include "game/ui/tutorial_text.h"
#include "game/ui/tutorial_trigger.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/graphic.h"

namespace orv {

void RegisterNotices(TypeRegistry& r) {
  // The strings are the registered names, so renaming a member in C++ leaves them unchanged.
  r.Register<Notice>("Notice").Field("noticeText", &Notice::noticeText).Operation("SetNoticeText", &Notice::SetNoticeText);
  r.Register<GetItemPopup>("GetItemPopup").Operation("ClosePopUp", &GetItemPopup::ClosePopUp);
  r.Register<TutorialText>("TutorialText").Operation("SetText", &TutorialText::SetText);
  r.Register<TutorialTrigger>("TutorialTrigger")
      .Field("tutorialText", &TutorialTrigger::tutorialText);
}

}  // namespace orv
