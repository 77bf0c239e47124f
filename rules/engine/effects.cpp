#include "rules/engine/effects.hpp"

#include "record/record.hpp"

#include "common/num.hpp"
#include "common/text.hpp"
#include "rules/data/abilities.hpp"
#include "rules/engine/duration.hpp"
#include "rules/engine/item_state.hpp"

#include <array>

namespace vk {

namespace {

constexpr std::array<std::string_view, 10> NUMBER_FIELDS{"ac",   "atk",      "dmgFlat", "dc",    "save",
                                                         "init", "spellAtk", "speed",   "hpMax", "check"};
// Every text field but dmgType: a damage type alone does nothing.
constexpr std::array<std::string_view, 5> ACTING_TEXT_FIELDS{"dmgDice", "atkDice", "saveDice", "resist", "senses"};
// What a weapon, graft or blaster mod keeps to its own attacks.
constexpr std::array<std::string_view, 4> OWN_ATTACK_FIELDS{"atk", "dmgFlat", "dmgDice", "dmgType"};

long long bounded(long long v) { return clamp(v, -MAX_WHOLE, MAX_WHOLE); }

// A present field's text (a number reads as written), else empty.
std::string fieldText(const Json* v) { return v ? textOf(*v) : std::string(); }

std::string nameOr(const Json& entry, std::string_view fallback) {
  std::string n = firstText(entry, {"name"});
  return n.empty() ? std::string(fallback) : n;
}

// A source that begins with the word "Spell" (not "Spellguard", say).
bool isSpellEffect(const Json& effect) {
  const Json* s = get(effect, "source");
  if (!s || !s->is_string()) return false;
  const std::string& t = s->get_ref<const std::string&>();
  if (!t.starts_with("Spell")) return false;
  if (t.size() == 5) return true;
  const char next = lowerChar(t[5]);
  return !((next >= 'a' && next <= 'z') || isDigitChar(next));
}

}  // namespace

bool hasBonus(const Json& bonus) {
  if (!bonus.is_object()) return false;
  for (auto k : NUMBER_FIELDS)
    if (wholeOf(bonus, {k}) != 0) return true;
  for (auto k : ACTING_TEXT_FIELDS)
    if (!firstText(bonus, {k}).empty()) return true;
  if (const Json* abil = get(bonus, "abil"); abil && abil->is_array())
    for (const Json& c : *abil)
      if (wholeOf(c, {"v"}) != 0) return true;
  if (const Json* sa = get(bonus, "saveAb"); sa && sa->is_object())
    for (const auto& [k, v] : sa->items())
      if (whole(v) != 0) return true;
  if (const Json* sk = get(bonus, "skills"); sk && sk->is_object())
    if (wholeOf(*sk, {"n"}) != 0 || flagOf(*sk, {"half"})) return true;
  return false;
}

const Json* LiveEntry::field(std::string_view key) const {
  if (!fields) return nullptr;
  if (ownAttacksOnly)
    for (auto k : OWN_ATTACK_FIELDS)
      if (k == key) return nullptr;
  return present(*fields, key);
}

std::vector<LiveEntry> bonusSources(const Json& rec) { return bonusSources(rec, ItemIndex(rec)); }

std::vector<LiveEntry> bonusSources(const Json& rec, const ItemIndex& items) {
  std::vector<LiveEntry> out;
  for (const Json& feat : listOf(rec, "feats")) {
    if (const Json* on = present(feat, "active"); on && !truthy(*on)) continue;
    const Json* bonus = get(feat, "bonus");
    if (!bonus || !hasBonus(*bonus)) continue;
    out.push_back({bonus, nameOr(feat, "Feat"), SourceKind::Feat, false});
  }
  for (const Json* item : items.items()) {
    const Json* bonus = get(*item, "bonus");
    if (!bonus || !hasBonus(*bonus) || !items.magicLive(*item)) continue;
    out.push_back({bonus, nameOr(*item, "Item"), SourceKind::Item, itemScoped(*item)});
  }
  return out;
}

std::vector<LiveEntry> activeFx(const Json& rec) {
  std::vector<LiveEntry> out;
  const bool paused = deadMagic(rec);  // spell effects pause in a Dead Magic Zone
  for (const Json& e : listOf(rec, "effects")) {
    if (!flagOf(e, {"active"})) continue;
    if (paused && isSpellEffect(e)) continue;
    out.push_back({&e, nameOr(e, "Effect"), SourceKind::Effect, false});
  }
  return out;
}

std::vector<LiveEntry> liveFx(const Json& rec) { return liveFx(rec, ItemIndex(rec)); }

std::vector<LiveEntry> liveFx(const Json& rec, const ItemIndex& items) {
  std::vector<LiveEntry> out = activeFx(rec);
  std::vector<LiveEntry> sources = bonusSources(rec, items);
  out.insert(out.end(), std::make_move_iterator(sources.begin()), std::make_move_iterator(sources.end()));
  return out;
}

long long effSum(const std::vector<LiveEntry>& live, std::string_view field) {
  long long sum = 0;
  for (const LiveEntry& e : live)
    if (const Json* v = e.field(field)) sum = bounded(sum + whole(*v));
  return sum;
}

long long effSum(const Json& rec, std::string_view field) { return effSum(liveFx(rec), field); }

std::vector<Rider> effDice(const std::vector<LiveEntry>& live, std::string_view field) {
  std::vector<Rider> out;
  for (const LiveEntry& e : live) {
    std::string dice = fieldText(e.field(field));
    if (dice.empty()) continue;
    out.push_back({e.name, std::move(dice), fieldText(e.field("dmgType"))});
  }
  return out;
}

std::vector<Rider> effDice(const Json& rec, std::string_view field) { return effDice(liveFx(rec), field); }
std::vector<Rider> atkRiders(const Json& rec) { return effDice(rec, "atkDice"); }
std::vector<Rider> saveRiders(const Json& rec) { return effDice(rec, "saveDice"); }

std::string riderText(const std::vector<Rider>& riders) {
  std::string out;
  for (const Rider& r : riders) out += " +" + r.dice;
  return out;
}

std::string riderNames(const std::vector<Rider>& riders) {
  std::string out;
  for (const Rider& r : riders) {
    if (!out.empty()) out += " \u00b7 ";
    out += r.source + " " + r.dice;
  }
  return out;
}

std::string fxDurText(const Json& effect) {
  const std::string dur = fieldText(present(effect, "dur"));
  if (std::string_view d = trimmed(dur); !d.empty()) return std::string(d);
  const std::string source = fieldText(present(effect, "source"));
  const std::size_t dash = source.find("\u2014");
  if (dash == std::string::npos) return {};
  return std::string(trimmed(std::string_view(source).substr(dash + std::string_view("\u2014").size())));
}

std::optional<double> fxMinutes(const Json& effect) { return durationMinutes(fxDurText(effect)); }

bool fxEnded(const Json& effect, bool longRest) {
  const std::optional<double> minutes = fxMinutes(effect);
  return minutes && *minutes < (longRest ? 480 : 60);
}

std::string fxSummary(const Json& fx) {
  std::string out;
  auto part = [&out](std::string_view p) {
    if (!out.empty()) out += " \u00b7 ";
    out += p;
  };
  auto number = [&fx](std::string_view key) { return wholeOf(fx, {key}); };
  auto textField = [&fx](std::string_view key) { return fieldText(present(fx, key)); };
  auto signedPart = [&](std::string_view key, std::string_view label) {
    if (long long n = number(key); n != 0) part(sMod(n) + " " + std::string(label));
  };

  signedPart("ac", "AC");
  signedPart("atk", "to hit");
  if (std::string d = textField("atkDice"); !d.empty()) part("+" + d + " to hit");
  if (std::string d = textField("saveDice"); !d.empty()) part("+" + d + " saves");
  signedPart("dmgFlat", "dmg");
  if (std::string d = textField("dmgDice"); !d.empty()) {
    const std::string type = textField("dmgType");
    part("+" + d + (type.empty() ? "" : " " + type) + " dmg");
  }
  signedPart("dc", "spell DC");
  signedPart("init", "initiative");
  signedPart("save", "saves");
  signedPart("spellAtk", "spell attack");
  signedPart("check", "ability checks");
  signedPart("speed", "ft Speed");
  signedPart("hpMax", "HP max");

  if (const Json* abil = present(fx, "abil"); abil && abil->is_array()) {
    for (const Json& c : *abil) {
      const std::string_view name = abilName(text(c, "k"));
      const long long v = wholeOf(c, {"v"});
      if (name.empty() || v == 0) continue;
      const std::string mode = text(c, "mode");
      if (mode == "set") part(std::string(name) + " " + (v < 0 ? sMod(v) : std::to_string(v)));
      else if (mode == "add") part(sMod(v) + " " + std::string(name));
    }
  }
  if (const Json* sa = present(fx, "saveAb"); sa && sa->is_object()) {
    for (std::string_view k : ABILS) {
      if (long long v = wholeOf(*sa, {k}); v != 0) {
        std::string key(k);
        for (char& ch : key) ch = static_cast<char>(ch - 'a' + 'A');
        part(sMod(v) + " " + key + " saves");
      }
    }
  }
  if (const Json* sk = present(fx, "skills"); sk && sk->is_object()) {
    const bool half = flagOf(*sk, {"half"});
    const long long n = wholeOf(*sk, {"n"});
    if (half || n != 0) {
      const bool someSkills = !trimmed(firstText(*sk, {"list"})).empty();
      part((half ? std::string("+\u00bd PB") : sMod(n)) + (someSkills ? " to some skills" : " skills"));
    }
  }
  if (std::string r = textField("resist"); !r.empty()) part("resist " + r);
  if (std::string s = textField("senses"); !s.empty()) part(s);
  return out.empty() ? "no numeric effect" : out;
}

Json blankEffect(std::string_view name, std::string_view source) {
  return Json{{"id", uid()},   {"name", name},   {"source", source}, {"active", true}, {"ac", 0},   {"atk", 0},
              {"atkDice", ""}, {"dmgFlat", 0},   {"dmgDice", ""},    {"dmgType", ""},  {"dc", 0},   {"init", 0},
              {"save", 0},     {"saveDice", ""}, {"oneShot", false}, {"conc", false},  {"note", ""}};
}

}  // namespace vk
