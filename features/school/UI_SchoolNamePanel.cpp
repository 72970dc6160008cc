/*
 * Checks the typed school name on confirm, stores it in the save record, refreshes the main school
 * panel if it is found and removes the naming panel.
 */
#include "features/school/UI_SchoolNamePanel.h"

#include "core/Utils.h"
#include "core/text/ExtensionLan.h"
#include "core/ui/UIBase.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Utf.h"
#include "engine/scene/Registry.h"
#include "features/school/SchoolManager.h"
#include "features/school/UI_SchoolMain.h"

REGISTER_COMPONENT(UI_SchoolNamePanel)

void UI_SchoolNamePanel::onCreate() {
    UIBase::ListenClick(confirm_btn.get(), this, &UI_SchoolNamePanel::OnConfirmButtonDown);
}

void UI_SchoolNamePanel::OnConfirmButtonDown() {
    const engine::InputField* field = schoolName_if.get();
    const std::string name = field ? field->text() : std::string();
    // A missing field counts as empty. A character outside the basic plane takes two units, so two
    // emoji and two Chinese characters make 6 and are refused.
    const size_t units = engine::utf16Length(name);
    if (units == 0) {
        Utils::ShowSignPopups(ExtensionLan::Lan("门派名不能为空"));
        return;
    }
    if (units > MaxNameUnits) {
        Utils::ShowSignPopups(ExtensionLan::Lan("门派名长度超出五位"));
        return;
    }
    // Without a save record the click changes nothing and the panel stays.
    SchoolSavaData* school = SchoolManager::Save();
    if (!school) return;
    // Kept as typed; the save's writer escapes it, and the panel shows it without rich-text tags.
    school->isFirstEnterSchool = false;
    school->schoolName = name;
    if (auto* panel = UIMgr::Instance()->FindUI<UI_SchoolMain>(UI_SchoolMain::Name))
        panel->RefreshSchoolPanel();
    // Last, because this component belongs to the object being destroyed.
    gameObject().world().destroy(&gameObject());
}
