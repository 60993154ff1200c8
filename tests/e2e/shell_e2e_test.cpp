// The app shell played through the driver as a player would: from the hub through the map into
// level 1 and back, a pause and an ended level, the Russian labels, the sound switch, and the
// full-screen advert at a level's end.
#include <gtest/gtest.h>

#include "support/driver_client.h"
#include "support/level_play.h"

using namespace testing_support;

namespace {

// A fresh game, stepped until the hub is up and the launch's loading screen has gone.
struct Started {
    TempDir data;
    DriverClient game;
    explicit Started(std::vector<std::string> extra = {})
        : game([&] {
              std::vector<std::string> args{"--data-dir", data.path().string(), "--ads", "scripted"};
              args.insert(args.end(), extra.begin(), extra.end());
              return args;
          }()) {
        stepUntil(game, [&] { return hasScene(game, "Hub") && hasScene(game, "Loading"); });
        game.step(2);
    }
};

void playLevelOne(DriverClient& game) {
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "HubCanvas/Play"}})["hit"], "HubCanvas/Play");
    game.step(0.6);
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "MapCanvas/Wrap/Play"}})["hit"], "MapCanvas/Wrap/Play");
    stepUntil(game, [&] { return hasScene(game, "Map1") && game.state()["game"]["levelPlaying"] == true; });
    game.step(1);
}

TEST(ShellE2E, FromTheHubThroughTheMapIntoLevelOneAndBack) {
    Started s;
    DriverClient& game = s.game;
    EXPECT_EQ(game.get("HubCanvas/Play/Text")["text"], "PLAY");
    EXPECT_EQ(game.state()["ad"]["bannerIsHidden"], false);
    playLevelOne(game);
    EXPECT_FALSE(hasScene(game, "Hub"));
    EXPECT_EQ(game.state()["loader"]["currentLevel"], 1);
    EXPECT_EQ(game.state()["ad"]["bannerIsHidden"], true);
    // The timer runs.
    std::string before = game.get("GameCanvas/Time/Text")["text"];
    game.step(2.1);
    EXPECT_NE(game.get("GameCanvas/Time/Text")["text"], before);

    // Pause, then end the level from the pause screen: a loss.
    game.ok({{"cmd", "click"}, {"path", "GameCanvas/Pause"}});
    EXPECT_EQ(game.state()["timeScale"], 0.0);
    EXPECT_EQ(game.get("PauseCanvas/Wrap")["flags"]["show"], true);
    game.step(0.5);
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "PauseCanvas/Wrap/EndGame"}})["hit"],
              "PauseCanvas/Wrap/EndGame");
    EXPECT_EQ(game.state()["timeScale"], 1.0);
    EXPECT_EQ(game.state()["game"]["levelPlaying"], false);
    game.step(1);
    EXPECT_EQ(game.get("EndCanvas/Wrap/LoseText")["alpha"], 1.0);
    EXPECT_EQ(game.get("EndCanvas/Wrap/WinText")["alpha"], 0.0);
    EXPECT_EQ(game.ok({{"cmd", "prefs"}})["value"].value("LevelMax", 1), 1);

    // The end screen's continue button returns to the hub with the banner shown again.
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "EndCanvas/Wrap/MainMenu"}})["hit"],
              "EndCanvas/Wrap/MainMenu");
    stepUntil(game, [&] { return hasScene(game, "Hub") && !hasScene(game, "Game"); });
    EXPECT_FALSE(hasScene(game, "Map1"));
    EXPECT_EQ(game.state()["ad"]["bannerIsHidden"], false);
}

TEST(ShellE2E, ALevelPausesWhenTheWindowLosesTheFocusAndTheHubRunsOn) {
    Started s;
    DriverClient& game = s.game;
    game.ok({{"cmd", "focus_lost"}});
    EXPECT_EQ(game.state()["timeScale"], 1.0);
    EXPECT_EQ(game.state()["audioPaused"], false);
    playLevelOne(game);
    game.ok({{"cmd", "focus_lost"}});
    EXPECT_EQ(game.state()["timeScale"], 0.0);
    EXPECT_EQ(game.state()["audioPaused"], true);
    EXPECT_EQ(game.get("PauseCanvas/Wrap")["flags"]["show"], true);
    // A second loss while paused changes nothing; the pause screen's own button goes on.
    game.ok({{"cmd", "focus_lost"}});
    EXPECT_EQ(game.state()["timeScale"], 0.0);
    game.ok({{"cmd", "key"}, {"key", "escape"}});
    EXPECT_EQ(game.state()["timeScale"], 1.0);
    EXPECT_EQ(game.get("PauseCanvas/Wrap")["flags"]["show"], false);
}

TEST(ShellE2E, TwoQuickTapsOnPlayLoadOneLevel) {
    Started s;
    DriverClient& game = s.game;
    game.ok({{"cmd", "click"}, {"path", "HubCanvas/Play"}});
    game.step(0.6);
    game.ok({{"cmd", "click"}, {"path", "MapCanvas/Wrap/Play"}});
    game.ok({{"cmd", "click"}, {"path", "MapCanvas/Wrap/Play"}});
    stepUntil(game, [&] { return game.state()["game"]["levelPlaying"] == true; });
    game.step(2);
    int games = 0;
    Json scenes = game.ok({{"cmd", "scenes"}})["value"];
    for (const auto& name : scenes) games += name == "Game" ? 1 : 0;
    EXPECT_EQ(games, 1);
    EXPECT_EQ(game.state()["loader"]["actions"], 0);
}

TEST(ShellE2E, RussianLabelsInTheHubAndTheLevel) {
    Started s({"--lang", "ru"});
    DriverClient& game = s.game;
    EXPECT_EQ(game.state()["lang"], "ru");
    EXPECT_EQ(game.get("HubCanvas/Play/Text")["text"], "ИГРАТЬ");
    EXPECT_EQ(game.get("HubCanvas/Sound/Text")["text"], "ЗВУК: ВКЛ");
    EXPECT_EQ(game.get("LoadingCanvas/Wrap/Text")["text"], "ЗАГРУЗКА");
    playLevelOne(game);
    EXPECT_EQ(game.get("EndCanvas/Wrap/MainMenu/Text")["text"], "ПРОДОЛЖИТЬ");
    EXPECT_EQ(game.get("GameCanvas/Top/shieldTitle/Text")["text"], "ЩИТ");
}

TEST(ShellE2E, TheSoundSwitchIsRememberedAcrossARestart) {
    TempDir data;
    {
        DriverClient game({"--data-dir", data.path().string()});
        stepUntil(game, [&] { return hasScene(game, "Hub"); });
        game.step(2);
        EXPECT_EQ(game.state()["volume"], 1.0);
        EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "HubCanvas/Sound"}})["hit"], "HubCanvas/Sound");
        EXPECT_EQ(game.get("HubCanvas/Sound/Text")["text"], "SOUND: OFF");
        EXPECT_EQ(game.state()["volume"], 0.0);
        EXPECT_EQ(game.quit(), 0);
    }
    DriverClient again({"--data-dir", data.path().string()});
    stepUntil(again, [&] { return hasScene(again, "Hub"); });
    again.step(2);  // the launch's loading screen takes taps until it has faded
    EXPECT_EQ(again.get("HubCanvas/Sound/Text")["text"], "SOUND: OFF");
    EXPECT_EQ(again.state()["volume"], 0.0);
    EXPECT_EQ(again.ok({{"cmd", "click"}, {"path", "HubCanvas/Sound"}})["hit"], "HubCanvas/Sound");
    EXPECT_EQ(again.ok({{"cmd", "prefs"}})["value"]["SoundEnabled"], 1);
}

TEST(ShellE2E, TheFullScreenAdvertShowsOnceWhenLoadedAndNeverWhenNot) {
    Started s;
    DriverClient& game = s.game;
    // Not loaded: a level's end shows nothing.
    playLevelOne(game);
    game.ok({{"cmd", "click"}, {"path", "GameCanvas/Pause"}});
    game.step(0.5);
    game.ok({{"cmd", "click"}, {"path", "PauseCanvas/Wrap/EndGame"}});
    EXPECT_EQ(game.state()["ad"]["fullscreenShown"], 0);
    // Loaded: the next end shows it, once.
    game.ok({{"cmd", "ad"}, {"unit", "fullscreen"}, {"event", "loaded"}});
    EXPECT_EQ(game.state()["ad"]["fullscreenLoaded"], true);
    game.step(1.5);
    EXPECT_EQ(game.ok({{"cmd", "click"}, {"path", "EndCanvas/Wrap/Replay"}})["hit"], "EndCanvas/Wrap/Replay");
    stepUntil(game, [&] { return game.state()["game"]["levelPlaying"] == true; });
    game.step(1);
    game.ok({{"cmd", "click"}, {"path", "GameCanvas/Pause"}});
    game.step(0.5);
    game.ok({{"cmd", "click"}, {"path", "PauseCanvas/Wrap/EndGame"}});
    EXPECT_EQ(game.state()["ad"]["fullscreenShown"], 1);
    EXPECT_EQ(game.state()["ad"]["fullscreenLoaded"], false);
    // The pause screen reached again after the level ended: its end-game button changes nothing
    // (no second payout, no second advert).
    Json before = game.state()["game"];
    game.ok({{"cmd", "click"}, {"path", "GameCanvas/Pause"}});
    game.step(0.5);
    game.ok({{"cmd", "click"}, {"path", "PauseCanvas/Wrap/EndGame"}});
    EXPECT_EQ(game.state()["ad"]["fullscreenShown"], 1);
    EXPECT_EQ(game.state()["game"]["exp"], before["exp"]);
    EXPECT_EQ(game.state()["game"]["coins"], before["coins"]);
}

}  // namespace
