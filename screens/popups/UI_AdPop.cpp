#include "screens/popups/UI_AdPop.h"

#include <string>

#include "core/ui/UIMgr.h"

void UI_AdPop::Open(ADType type) {
    if (UIBase* pop = UIMgr::Instance()->OpenUI<UIBase>("UI_AdPop"))
        pop->callMethod("OpenPop", std::string(engine::enumName(type)));
}
