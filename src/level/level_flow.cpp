// The level flow of Game: a level's start, its timer and star gauge, the music relay, the end
// with stars, unlocks and payout, and pausing.
#include <cmath>
#include <cstdio>

#include "lang/lang.h"
#include "level/map_info.h"
#include "level/player.h"
#include "level/scene_lookup.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "progress/game.h"
#include "shell/ad.h"

using platform::Ref;

// These statics outlive a level, so start() looks the references up again and resets the counters
// each time. The two Tmp values are the exception: end() sets them when the counting begins.
Ref<platform::Animation> Game::endCanvasAnim;
Ref<platform::Animator> Game::pauseCanvasAnim;
int Game::levelCoins = 0;
int Game::levelExp = 0;
float Game::levelCoinsTmp = 0;
float Game::levelExpTmp = 0;
float Game::levelTime = 0;
Ref<MapInfo> Game::levelInfo;
bool Game::levelPlaying = false;
Ref<platform::TextLabel> Game::levelTimeText;
Ref<platform::Image> Game::levelTimeStars;
bool Game::isLevelCountersAnim = false;
Ref<platform::TextLabel> Game::levelCoinsText;
Ref<platform::TextLabel> Game::levelExpText;
Ref<platform::Object> Game::levelWinText;
Ref<platform::Object> Game::levelLoseText;
Ref<platform::AudioSource> Game::aEndWin;
Ref<platform::AudioSource> Game::aEndFail;
Ref<platform::AudioSource> Game::aMap;
Ref<platform::AudioSource> Game::aMapSecond;

namespace {

// Whether the level that is playing has been ended already: a second end (the pause screen's
// end-game button after the level ended) must not pay out twice.
bool levelEnded = true;

// A number shown as a whole number: truncated toward zero, in decimal, without allocating.
void showTruncated(platform::TextLabel* label, float value) {
    if (!label) return;
    // The longest int, -2147483648, takes 11 characters and a terminator, so it fits.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
    label->text.assign(buf);
}

void showInt(platform::TextLabel* label, int value) {
    if (!label) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    label->text.assign(buf);
}

void setGroupAlpha(platform::Object* o, float alpha) {
    if (auto* g = o ? o->get<platform::CanvasGroup>() : nullptr) g->alpha = alpha;
}

// The clamp that keeps the level counters on the map: the last level stays the last.
int onTheMap(int level) {
    return level < 1 ? 1 : (level > Game::levelsCount ? Game::levelsCount : level);
}

}  // namespace

void Game::start() {
    endCanvasAnim = componentAt<platform::Animation>("EndCanvas/Wrap");
    pauseCanvasAnim = componentAt<platform::Animator>("PauseCanvas/Wrap");
    levelCoinsText = componentAt<platform::TextLabel>("EndCanvas/Wrap/Coins");
    levelExpText = componentAt<platform::TextLabel>("EndCanvas/Wrap/XP");
    levelWinText = platform::find("EndCanvas/Wrap/WinText");
    levelLoseText = platform::find("EndCanvas/Wrap/LoseText");
    aEndWin = componentAt<platform::AudioSource>("GameSounds/endWin");
    aEndFail = componentAt<platform::AudioSource>("GameSounds/endFail");
    aMap = componentAt<platform::AudioSource>("MapMusic");

    // Cleared first, so that a level without music does not keep the copy made for the level
    // before.
    aMapSecond.reset();
    if (aMap) {
        platform::World& world = *platform::World::current();
        platform::Object& copy = world.instantiate(aMap->object());
        aMapSecond = copy.get<platform::AudioSource>();
        // relayMusic starts a source only when the other has reached its relay point, so one of
        // the two has to be started by hand.
        if (aMapSecond) aMapSecond->play();
    }

    levelCoins = 0;
    levelExp = 0;
    isLevelCountersAnim = false;
    levelTime = 0;
    levelPlaying = true;
    // Allows one end() for this level. Before the first start the flag is true, and end() does
    // nothing.
    levelEnded = false;

    levelInfo = componentAt<MapInfo>("MapInfo");
    levelTimeText = componentAt<platform::TextLabel>("GameCanvas/Time/Text");
    levelTimeStars = componentAt<platform::Image>("GameCanvas/Time/Stars");
    if (levelInfo) platform::setAmbientLight(levelInfo->ambientLight);
    Lang::game();
    // Comes last, when the level's references, counters and flags are already in place for the
    // bear's own start.
    Player::start();
}

namespace {

// Counts the end screen up by a tenth of the remaining gap per step: for 50 coins the value goes
// 5, 9.5, 13.55 and the label reads 5, 9, 13. The coins alone decide when the counting ends; the
// experience is then set to its final number as well.
void runCounters() {
    Game::levelCoinsTmp = platform::lerp(Game::levelCoinsTmp, static_cast<float>(Game::levelCoins), 0.1f);
    showTruncated(Game::levelCoinsText.get(), Game::levelCoinsTmp);
    Game::levelExpTmp = platform::lerp(Game::levelExpTmp, static_cast<float>(Game::levelExp), 0.1f);
    showTruncated(Game::levelExpText.get(), Game::levelExpTmp);
    if (static_cast<int>(std::nearbyint(Game::levelCoinsTmp)) == Game::levelCoins) {
        Game::isLevelCountersAnim = false;
        // Needed because the labels truncate: the count stops once 49.6 rounds to 50, but the
        // label would still read 49.
        showInt(Game::levelCoinsText.get(), Game::levelCoins);
        showInt(Game::levelExpText.get(), Game::levelExp);
    }
}

void runTimer(float dt) {
    Game::levelTime += dt;
    if (Game::levelTimeText) {
        // 125.7 seconds give 2 minutes and a rest of 5.7, shown as 02:05.
        int minutes = static_cast<int>(std::floor(Game::levelTime / 60.0f));
        int seconds = static_cast<int>(std::floor(std::fmod(Game::levelTime, 60.0f)));
        char buf[24];
        std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
        Game::levelTimeText->text.assign(buf);
    }
    if (Game::levelTimeStars && Game::levelInfo) {
        // The gauge shows the stars a win would earn now, in thirds. Its limits are inclusive like
        // those in end(), and the two must agree, or the player would be paid other stars than the
        // gauge showed.
        float fill = 0.33333334f;
        if (Game::levelTime <= Game::levelInfo->goldTime)
            fill = 1.0f;
        else if (Game::levelTime <= Game::levelInfo->silverTime)
            fill = 0.6666667f;
        Game::levelTimeStars->setFillAmount(fill);
    }
}

// Two copies of the level's music relay each other: each starts when the other is two seconds
// before its end, so they overlap by two seconds.
void relayMusic() {
    platform::AudioSource* first = Game::aMap.get();
    platform::AudioSource* second = Game::aMapSecond.get();
    if (!first || !second) return;
    float relayAt = first->clipLength() - 2.0f;
    // The isPlaying test keeps a source from being restarted on each step of the overlap. For a
    // clip of 60 seconds the relay point is 58.
    if (!first->isPlaying() && second->time() >= relayAt) first->play();
    if (!second->isPlaying() && first->time() >= relayAt) second->play();
}

}  // namespace

// The two flags hold at different times: the timer runs while the level plays, the counters only
// after end() has set theirs.
void Game::onFixedStep(float dt) {
    if (isLevelCountersAnim) runCounters();
    if (levelPlaying) runTimer(dt);
    if (aMap) relayMusic();
}

// Ends the level once, either lost (died) or won. A loss gives no stars and opens no level, but
// the coins and experience gathered so far are still paid.
void Game::end(bool died) {
    if (levelEnded) return;
    levelEnded = true;
    levelPlaying = false;
    if (aMap) aMap->stop();
    if (aMapSecond) aMapSecond->stop();
    Player::stop();

    int stars = 0;
    if (died) {
        if (aEndFail) aEndFail->play();
    } else {
        if (aEndWin) aEndWin->play();
        // Without a MapInfo both limits are 0, so a win after any time above zero earns one star.
        // With limits of 60 and 90 seconds, 60 earns three stars, 75 two and 91 one.
        float gold = levelInfo ? levelInfo->goldTime : 0, silver = levelInfo ? levelInfo->silverTime : 0;
        stars = levelTime <= gold ? 3 : (levelTime <= silver ? 2 : 1);
        setLevelStars(getSelectedLevel(), stars);
        // Only a win on the highest open level opens the next. This must come before the selection
        // moves on, because it compares the level just played: with 5 open, winning 5 opens and
        // selects 6, while winning 3 only selects 4.
        if (getSelectedLevel() == getLevelMax()) setLevelMax(onTheMap(getLevelMax() + 1));
        setSelectedLevel(onTheMap(getSelectedLevel() + 1));
    }
    if (endCanvasAnim) endCanvasAnim->play("CanvasShow");
    if (auto* bg = componentAt<platform::Image>("EndCanvas/Wrap/TextBg"))
        bg->color = died ? platform::Color{1, 0.4f, 0.45f, 0.4f} : platform::Color{0.4f, 1, 0.7f, 0.4f};
    if (auto* starsImage = componentAt<platform::Image>("EndCanvas/Wrap/Stars"))
        starsImage->setFillAmount(static_cast<float>(stars) * 0.33333334f);
    setGroupAlpha(levelWinText.get(), died ? 0.0f : 1.0f);
    setGroupAlpha(levelLoseText.get(), died ? 1.0f : 0.0f);

    // Coins and experience are added before saveStats so that the save includes them, and the save
    // comes before the advertisement is asked for.
    coins += levelCoins;
    addExp(levelExp);
    saveStats();
    Ad::showFullscreen();

    isLevelCountersAnim = true;
    levelCoinsTmp = 0;
    levelExpTmp = 0;
}

// A timeScale of 0 is itself the mark of a pause; resume() and the pause button read it, and no
// separate flag is kept.
void Game::pause() {
    platform::World::current()->time().timeScale = 0;
    platform::setAudioPaused(true);
    if (pauseCanvasAnim) pauseCanvasAnim->setBool("show", true);
}

void Game::resume() {
    platform::Time& time = platform::World::current()->time();
    // Does nothing unless the level is paused, so the flow buttons can call it first in every
    // case. Time returns to 1, not to an earlier scale.
    if (time.timeScale != 0) return;
    time.timeScale = 1;
    platform::setAudioPaused(false);
    if (pauseCanvasAnim) pauseCanvasAnim->setBool("show", false);
}
