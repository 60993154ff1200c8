#!/usr/bin/env python3
"""Plays the sixteen levels in order from a fresh save through the game's automation driver,
headless, the way a fair player would, and prints how each level went: won or lost, the time
against the level's gold and silver times, health left, coins and experience.

Between levels it spends what the earlier levels paid as a player would in the hub: it saves for
a first weapon, then buys the best affordable piece per slot (weapon, shield, hat, boots, armour,
ring), keeps two health flasks, and spends every skill point. The purchases are written into the settings store before the next level starts.

In a fight it picks the weakest enemy of the fight by touching it, uses a skill when one is ready
and the mana allows (lightning, then cold, then fire), a health flask when health runs low, and
else the hit. A lost level is played again, up to three attempts.

    python3 tools/play_levels.py [--binary build/release/ironpaw] [--levels A-B] [--seed N]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The catalogue, as the shop sells it: slot → [(name, price, the bonus that matters for the order)].
PIECES = {
    "weapon": [("Cudgel", 400), ("Machete", 1000), ("Axe", 1500)],
    "head": [("CoconautHat", 150), ("IronHat", 300)],
    "foot": [("WoodenFoot", 200)],
    "shield": [("WoodenShield", 400), ("IronShield", 800)],
    "body": [("WoodenBody", 500), ("IronBody", 1500)],
    "ring": [("RingMana1", 500), ("RingLife1", 500), ("RingMax1", 2000), ("RingMax2", 10000)],
}
# The order in which a fair player spends: the weapon first (a bare paw takes twice the turns, and
# every turn costs a round of blows), saved for before anything else, then protection.
SLOT_ORDER = ["weapon", "shield", "head", "foot", "body", "ring"]
FIRST_WEAPON_PRICE = 400
FLASK, FLASK_PRICE, FLASK_STOCK = "healthFlask", 200, 2


class Game:
    def __init__(self, binary, data_dir, seed):
        self.p = subprocess.Popen([binary, "--drive", "--headless", "--data-dir", data_dir, "--ads", "none",
                                   "--seed", str(seed)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)

    def send(self, **req):
        self.p.stdin.write(json.dumps(req) + "\n")
        self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())

    def step(self, seconds):
        return self.send(cmd="step", seconds=seconds)

    def state(self):
        return self.send(cmd="state")["value"]

    def quit(self):
        self.send(cmd="quit")
        self.p.wait()


def prefs_of(binary, data_dir):
    out = subprocess.run([binary, "prefs", "list", "--data-dir", data_dir], capture_output=True, text=True).stdout
    values = {}
    for line in out.splitlines():
        key, _, value = line.partition(" = ")
        value = value.strip()
        values[key.strip()] = int(value) if value.lstrip("-").isdigit() else value.strip('"')
    return values


def set_pref(binary, data_dir, key, value):
    extra = ["--string"] if isinstance(value, str) else []
    subprocess.run([binary, "prefs", "set", key, str(value), "--data-dir", data_dir] + extra, check=True,
                   capture_output=True)


def shop(binary, data_dir):
    """Spends the coins as a fair player would; returns what it bought."""
    prefs = prefs_of(binary, data_dir)
    coins = prefs.get("Coins", 0)
    bought = []
    saving = prefs.get("EStuffweapon", "empty") == "empty" and coins < FIRST_WEAPON_PRICE
    for slot in SLOT_ORDER if not saving else []:
        worn = prefs.get("EStuff" + slot, "empty")
        names = [n for n, _ in PIECES[slot]]
        rank = names.index(worn) if worn in names else -1
        for name, price in reversed(PIECES[slot]):
            if names.index(name) <= rank:
                break
            if price <= coins:
                coins -= price
                set_pref(binary, data_dir, "BStuff" + name, 1)
                set_pref(binary, data_dir, "EStuff" + slot, name)
                bought.append(name)
                break
    stock = prefs.get("ItemsCount" + FLASK, 0)
    while not saving and stock < FLASK_STOCK and coins >= FLASK_PRICE:
        coins -= FLASK_PRICE
        stock += 1
    if stock:
        set_pref(binary, data_dir, "ItemsCount" + FLASK, stock)
        set_pref(binary, data_dir, "BStuff" + FLASK, 1)
        set_pref(binary, data_dir, "EStuffitem1", FLASK)
    points = prefs.get("SkillsPoints", 0)
    level = prefs.get("Level", 1)
    while points > 0:
        # Skills open at levels 1, 5 and 8; points go to the open skill with the lowest level.
        open_skills = [s for s, need in ((1, 1), (2, 5), (3, 8)) if level >= need]
        s = min(open_skills, key=lambda k: prefs.get("SkillLevel%d" % k, 1))
        prefs["SkillLevel%d" % s] = prefs.get("SkillLevel%d" % s, 1) + 1
        set_pref(binary, data_dir, "SkillLevel%d" % s, prefs["SkillLevel%d" % s])
        points -= 1
    set_pref(binary, data_dir, "SkillsPoints", points)
    set_pref(binary, data_dir, "Coins", coins)
    return bought


def choose(game, state):
    """The bear's next action on its turn."""
    p = state["player"]
    enemies = [game.send(cmd="get", path=e)["value"]["components"]["Enemy"] for e in p["fightEnemies"]]
    weakest = min(range(len(enemies)), key=lambda k: enemies[k]["health"] + enemies[k]["shield"])
    if weakest != p["feSelected"]:
        game.send(cmd="tap", path=p["fightEnemies"][weakest] + "/model/Armature/Bone")
    level = state["game"]["level"]
    steps = p["skillsSteps"]
    if p["health"] < p["maxHealth"] * 0.4 and state["game"]["stuffs"]["item1"] != "empty":
        return "GameCanvas/FightPanel/item1"
    if p["mana"] >= 10:
        for index, need in ((2, 8), (1, 5), (0, 1)):
            if level >= need and steps[index] == 0:
                return "GameCanvas/FightPanel/btnSkill%d" % (index + 1)
    return "GameCanvas/FightPanel/btnFight1"


def play_level(binary, data_dir, seed):
    game = Game(binary, data_dir, seed)
    game.step(3)
    game.send(cmd="click", path="HubCanvas/Play")
    game.step(0.6)
    game.send(cmd="click", path="MapCanvas/Wrap/Play")
    while not game.state()["game"]["levelPlaying"]:
        game.step(0.1)
    fights = 0
    while True:
        s = game.state()
        if not s["game"]["levelPlaying"]:
            break
        p = s["player"]
        if p["isFight"] and not p["fIsActive"] and not p["feIsHit"] and \
                game.send(cmd="get", path="GameCanvas/FightPanel")["value"]["blocks"]:
            game.send(cmd="click", path=choose(game, s))
            fights += 1
        game.step(0.05)
    s = game.state()
    game.quit()
    return s, fights


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "ironpaw"))
    ap.add_argument("--levels", default="1-16")
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    first, last = (int(x) for x in args.levels.split("-"))
    data_dir = tempfile.mkdtemp(prefix="ironpaw-play-")
    results = []
    for level in range(first, last + 1):
        for attempt in range(1, 4):
            bought = shop(args.binary, data_dir)
            set_pref(args.binary, data_dir, "LevelSelected", level)
            if prefs_of(args.binary, data_dir).get("LevelMax", 1) < level:
                set_pref(args.binary, data_dir, "LevelMax", level)
            s, turns = play_level(args.binary, data_dir, args.seed + attempt)
            won = not s["player"]["isDie"]
            row = dict(level=level, attempt=attempt, won=won, time=round(s["game"]["levelTime"], 1),
                       health=s["player"]["health"], maxHealth=s["player"]["maxHealth"], turns=turns,
                       coins=s["game"]["levelCoins"], exp=s["game"]["levelExp"], bearLevel=s["game"]["level"],
                       held=s["game"]["coins"], bought=bought,
                       gear={k: v for k, v in s["game"]["stuffs"].items() if v != "empty"})
            results.append(row)
            print(json.dumps(row), flush=True)
            if won:
                break
        else:
            print("level %d lost three times" % level, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
