// Lang::hub and Lang::game writing the fixed captions into the hub and level scenes, and the Lang
// component placed by a scene file choosing the language when its scene loads.
#include "lang/screen_labels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lang_fixture.h"

using LangScreens = LangSceneTest;

TEST_F(LangScreens, HubInEnglish) {
    load("Hub");
    Lang::hub();
    EXPECT_EQ(text("HubCanvas/StuffMenu/PutOn/Text"), "WEAR");
    EXPECT_EQ(text("HubCanvas/Left/SP"), "PROTECTION");
    EXPECT_EQ(text("HubCanvas/Left/Skills/Text"), "SKILLS");
    EXPECT_EQ(text("HubCanvas/Skills/Text"), "SKILL POINTS");
    EXPECT_EQ(text("HubCanvas/SkillsBack/Text"), "BACK");
    EXPECT_EQ(text("MapCanvas/Wrap/Play/Text"), "PLAY");
    EXPECT_EQ(text("HubCanvas/Skills/Skill3/Ban/Text"), "This skill will be available on 8 level");
    for (const ScreenLabel& label : screen_labels::hub) EXPECT_EQ(text(label.path), label.text) << label.path;
}

TEST_F(LangScreens, HubInRussian) {
    Lang::curLang = Language::Russian;
    load("Hub");
    Lang::hub();
    EXPECT_EQ(text("HubCanvas/StuffMenu/PutOn/Text"), "НАДЕТЬ");
    EXPECT_EQ(text("HubCanvas/Left/SP"), "ЗАЩИТА");
    EXPECT_EQ(text("HubCanvas/Right/ring/TextBg/Text"), "КОЛЬЦО");
    EXPECT_EQ(text("HubCanvas/Skills/Skill1/Desc"), "Наносит противнику мощный урон огнём");
    EXPECT_EQ(text("HubCanvas/Skills/Skill2/Btn/Text"), "УЛУЧШИТЬ");
    EXPECT_EQ(text("MapCanvas/Wrap/Back/Text"), "НАЗАД");
    for (const ScreenLabel& label : screen_labels::hub)
        EXPECT_EQ(text(label.path), Lang::_(label.text)) << label.path;
}

TEST_F(LangScreens, GameInRussian) {
    Lang::curLang = Language::Russian;
    load("Game");
    Lang::game();
    EXPECT_EQ(text("EndCanvas/Wrap/MainMenu/Text"), "ПРОДОЛЖИТЬ");
    EXPECT_EQ(text("GameCanvas/Top/shieldTitle/Text"), "ЩИТ");
    EXPECT_EQ(text("PauseCanvas/Wrap/Continue/Text"), "ПРОДОЛЖИТЬ");
    EXPECT_EQ(text("PauseCanvas/Wrap/EndGame/Text"), "ЗАВЕРШИТЬ ИГРУ");
    EXPECT_EQ(text("EndCanvas/Wrap/WinText"), "УРОВЕНЬ ЗАВЕРШЕН");
    EXPECT_EQ(text("EndCanvas/Wrap/LoseText"), "УРОВЕНЬ ПРОВАЛЕН");
    for (const ScreenLabel& label : screen_labels::game)
        EXPECT_EQ(text(label.path), Lang::_(label.text)) << label.path;
}

TEST_F(LangScreens, GameInEnglish) {
    load("Game");
    Lang::game();
    EXPECT_EQ(text("EndCanvas/Wrap/MainMenu/Text"), "CONTINUE");
    EXPECT_EQ(text("GameCanvas/Top/shieldTitle/Text"), "SHIELD");
    EXPECT_EQ(text("PauseCanvas/Wrap/Text"), "PAUSE");
    for (const ScreenLabel& label : screen_labels::game)
        EXPECT_EQ(text(label.path), label.text) << label.path;
}

// Each operation writes its own screen and nothing else: not the other screen, and not the values
// beside the hub's stat captions, which belong to the statistics panel.
TEST_F(LangScreens, EachOperationWritesOnlyItsCaptions) {
    load("Hub");
    load("Game");
    Lang::hub();
    for (const ScreenLabel& label : screen_labels::game) EXPECT_EQ(text(label.path), "stale") << label.path;
    EXPECT_EQ(text("HubCanvas/Left/DP/Text"), "3-5");
    EXPECT_EQ(text("HubCanvas/Left/HP/Text"), "100");
    EXPECT_EQ(text("HubCanvas/Left/SP/Text"), "12");
    EXPECT_EQ(text("HubCanvas/Left/MP/Text"), "25");

    platform::World other;
    platform::World::setCurrent(&other);
    other.addScene(library.instantiate("Hub"));
    other.addScene(library.instantiate("Game"));
    Lang::game();
    for (const ScreenLabel& label : screen_labels::hub)
        EXPECT_EQ(text(other, label.path), "stale") << label.path;
    platform::World::setCurrent(&world);
}

// Paths that lead nowhere are passed over: the level's captions with only the hub loaded, and
// either operation with no world running.
TEST_F(LangScreens, MissingObjectsArePassedOver) {
    load("Hub");
    Lang::game();
    EXPECT_EQ(text("HubCanvas/StuffMenu/Buy/Text"), "stale");

    platform::World::setCurrent(nullptr);
    Lang::hub();
    Lang::game();
    platform::World::setCurrent(&world);
    EXPECT_EQ(text("HubCanvas/StuffMenu/Buy/Text"), "stale");
}

// Each call rewrites all its labels, so a hub loaded anew is labelled again.
TEST_F(LangScreens, SceneLoadedAnewIsLabelledAgain) {
    Lang::curLang = Language::Russian;
    load("Hub");
    Lang::hub();
    EXPECT_EQ(text("HubCanvas/Play/Text"), "ИГРАТЬ");

    world.unloadScene("Hub");
    world.frame(1.0f / 60);
    ASSERT_EQ(world.find("HubCanvas"), nullptr);
    load("Hub");
    EXPECT_EQ(text("HubCanvas/Play/Text"), "stale");
    Lang::hub();
    EXPECT_EQ(text("HubCanvas/Play/Text"), "ИГРАТЬ");
    EXPECT_EQ(text("HubCanvas/Exit/Text"), "ВЫЙТИ");
}

TEST_F(LangScreens, LabelTablesNameEachPathOnce) {
    std::set<std::string_view> paths;
    for (const ScreenLabel& label : screen_labels::hub)
        EXPECT_TRUE(paths.insert(label.path).second) << "hub path twice: " << label.path;
    for (const ScreenLabel& label : screen_labels::game)
        EXPECT_TRUE(paths.insert(label.path).second) << "path in both or twice: " << label.path;
    EXPECT_EQ(paths.size(), 42u);
}

// The Lang component as a scene file places it: registered under "Lang", its creation step runs
// when the scene loads and chooses the language before the screens are labelled.
TEST_F(LangScreens, LangInAFirstSceneChoosesTheLanguage) {
    Lang::setDeviceLanguage("uk");
    load("Boot");
    EXPECT_EQ(Lang::curLang, Language::Russian);
    load("Game");
    Lang::game();
    EXPECT_EQ(text("GameCanvas/Top/manaTitle/Text"), "МАНА");
}
