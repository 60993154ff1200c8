// The fixed captions of the hub and level screens: the scene-object path of each text label and
// the English text written into it through the lookup. Data only; Lang::hub and Lang::game walk
// these tables from top to bottom.
//
// "HubCanvas/Left/DP", "HP", "SP" and "MP" carry the caption label themselves; their child "Text"
// holds the value, which the statistics panel writes. The flask slots have no caption.
#pragma once

#include <array>
#include <string_view>

struct ScreenLabel {
    std::string_view path;
    std::string_view text;  // English; the key of the lookup
};

namespace screen_labels {

// clang-format off
inline constexpr std::array<ScreenLabel, 32> hub{{
    {"HubCanvas/Left/Skills/Text", "SKILLS"},
    {"HubCanvas/Left/DP", "DAMAGE"},
    {"HubCanvas/Left/HP", "HEALTH"},
    {"HubCanvas/Left/SP", "PROTECTION"},
    {"HubCanvas/Left/MP", "MANA"},
    {"HubCanvas/Right/head/TextBg/Text", "HEAD"},
    {"HubCanvas/Right/body/TextBg/Text", "BODY"},
    {"HubCanvas/Right/foot/TextBg/Text", "FOOT"},
    {"HubCanvas/Right/ring/TextBg/Text", "RING"},
    {"HubCanvas/Right/shield/TextBg/Text", "SHIELD"},
    {"HubCanvas/Right/weapon/TextBg/Text", "WEAPON"},
    {"HubCanvas/StuffMenu/Buy/Text", "BUY"},
    {"HubCanvas/StuffMenu/TakeOff/Text", "TAKE OFF"},
    {"HubCanvas/StuffMenu/PutOn/Text", "WEAR"},
    {"HubCanvas/Play/Text", "PLAY"},
    {"HubCanvas/Exit/Text", "EXIT"},
    {"HubCanvas/Back/Text", "BACK"},
    {"HubCanvas/SkillsBack/Text", "BACK"},
    {"MapCanvas/Wrap/Play/Text", "PLAY"},
    {"MapCanvas/Wrap/Back/Text", "BACK"},
    {"HubCanvas/Skills/Text", "SKILL POINTS"},
    {"HubCanvas/Skills/Skill1/Title", "FIRE"},
    {"HubCanvas/Skills/Skill1/Desc", "Inflicts powerful fire damage to the enemy"},
    {"HubCanvas/Skills/Skill2/Title", "COLD"},
    {"HubCanvas/Skills/Skill2/Desc", "Inflicts damage to the enemy and freezes him for 2 turns"},
    {"HubCanvas/Skills/Skill3/Title", "LIGHTNING"},
    {"HubCanvas/Skills/Skill3/Desc", "Inflicts damage to health bypassing protection"},
    {"HubCanvas/Skills/Skill1/Btn/Text", "UPGRADE"},
    {"HubCanvas/Skills/Skill2/Btn/Text", "UPGRADE"},
    {"HubCanvas/Skills/Skill3/Btn/Text", "UPGRADE"},
    {"HubCanvas/Skills/Skill2/Ban/Text", "This skill will be available on 5 level"},
    {"HubCanvas/Skills/Skill3/Ban/Text", "This skill will be available on 8 level"},
}};

// The level scene's pause screen, end screen and top bar. The end screen's way back to the hub
// reads "CONTINUE", like the pause screen's resume button; the top bar calls protection "SHIELD".
inline constexpr std::array<ScreenLabel, 10> game{{
    {"PauseCanvas/Wrap/Text", "PAUSE"},
    {"PauseCanvas/Wrap/EndGame/Text", "END GAME"},
    {"PauseCanvas/Wrap/Continue/Text", "CONTINUE"},
    {"EndCanvas/Wrap/WinText", "LEVEL COMPLETED"},
    {"EndCanvas/Wrap/LoseText", "LEVEL FAILED"},
    {"EndCanvas/Wrap/Replay/Text", "REPLAY"},
    {"EndCanvas/Wrap/MainMenu/Text", "CONTINUE"},
    {"GameCanvas/Top/healthTitle/Text", "HEALTH"},
    {"GameCanvas/Top/shieldTitle/Text", "SHIELD"},
    {"GameCanvas/Top/manaTitle/Text", "MANA"},
}};
// clang-format on

}  // namespace screen_labels
