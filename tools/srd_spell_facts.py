#!/usr/bin/env python3
"""Extracts the facts (no rules text) of the SRD 5.2.1 spells the Paladin spell table uses.

Usage: tools/srd_spell_facts.py <path to the SRD spells.json> > rules/data/facts/srd_spells.json

Reads the SRD JSON once, by hand, when the spell table is written or checked; the build and the
tests never read the SRD itself. The output keeps, per spell, the level, school, casting time,
range, duration, concentration and ritual flags, written the way the spell table shows them:
  - a concentration duration reads "Conc., 1 min", "Conc., 10 min", "Conc., 1 hour";
  - a ritual's casting time ends in " or Ritual";
  - the smites' long casting time reads as one short sentence;
  - range texts lose the component notes the source run into them ("Self Component: V").
"""
import json
import re
import sys

# The Paladin list's spells and the Gamma Knight's granted spells that SRD 5.2.1 contains.
NAMES = [
    "Bless", "Command", "Cure Wounds", "Detect Evil and Good", "Detect Magic",
    "Detect Poison and Disease", "Divine Favor", "Divine Smite", "Heroism",
    "Protection from Evil and Good", "Purify Food and Drink", "Searing Smite", "Shield of Faith",
    "Aid", "Find Steed", "Gentle Repose", "Lesser Restoration", "Locate Object", "Magic Weapon",
    "Prayer of Healing", "Protection from Poison", "Shining Smite", "Warding Bond",
    "Zone of Truth", "Create Food and Water", "Daylight", "Dispel Magic", "Magic Circle",
    "Remove Curse", "Revivify", "Aura of Life", "Banishment", "Death Ward", "Locate Creature",
    "Dispel Evil and Good", "Geas", "Greater Restoration", "Raise Dead", "Hold Person",
    "Freedom of Movement", "Guardian of Faith", "Hold Monster", "Wall of Force",
]

SMITE_TIME = "Bonus Action, immediately after hitting with a Melee weapon or Unarmed Strike"


def conc_duration(text):
    m = re.search(r"(\d+)\s*(minute|hour)", text)
    if not m:
        raise ValueError(f"unreadable concentration duration: {text!r}")
    n, unit = m.group(1), m.group(2)
    return f"Conc., {n} min" if unit == "minute" else f"Conc., {n} hour{'s' if n != '1' else ''}"


def facts(s):
    time = s["casting_time"]
    if time.startswith("Bonus Action, which you take immediately after hitting"):
        time = SMITE_TIME
    if s["ritual"]:
        time += " or Ritual"
    rng = re.sub(r"\s*Components?:.*$", "", s["range"]).strip()
    # The source leaves the flag off Protection from Evil and Good, whose duration says it.
    conc = bool(s["concentration"]) or s["duration"].lower().startswith("concentration")
    dur = conc_duration(s["duration"]) if conc else s["duration"].strip()
    return {
        "name": s["name"], "level": s["level"], "school": s["school"], "castTime": time, "range": rng,
        "duration": dur, "concentration": conc, "ritual": bool(s["ritual"]),
    }


def main():
    spells = {s["name"]: s for s in json.load(open(sys.argv[1], encoding="utf-8"))}
    missing = [n for n in NAMES if n not in spells]
    if missing:
        sys.exit(f"not in the SRD file: {', '.join(missing)}")
    json.dump([facts(spells[n]) for n in NAMES], sys.stdout, indent=2, ensure_ascii=False)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
