// Feeds any bytes through the import path of a character (size check, parse, migrate), writes the
// record as a file, reads that file back and writes it again. Stops (a crash to libFuzzer) when:
// - a text is refused for a reason it does not have, or a parsed object is refused at all;
// - migrate changes the value it was given;
// - a loaded record is not of the current layout;
// - the saved file is refused, or load -> save -> load -> save changes the file text;
// - the compact form the local store keeps reads back to a different record.
// Then runs the effects engine over the loaded record and over the file's own object as it was read
// (every sum, every rider, every effect's duration and summary), which must never throw and stops
// when:
// - a sum leaves the whole-number range, or a summary is empty;
// - a rest ends an effect whose duration is unknown, or a Short Rest ends one a Long Rest keeps.
// Then puts the inventory through the item rules (liveness, containment, mounting, Armour Class),
// which stop when:
// - an item in a cycle is live or suppressed, a magic-live item is not live, or the record-only
//   answer differs from the indexed one;
// - a host or a content is not an item of the inventory;
// - Armour Class is not its first line plus the others, or its options are out of order;
// - a line of "What your gear does" is blank or has no source, or an AC line follows another line;
// - the carried weight is negative, not finite, or more than all items weigh together.
#include "common/num.hpp"
#include "common/read.hpp"
#include "record/migrate.hpp"
#include "record/record.hpp"
#include "rules/engine/armour_class.hpp"
#include "rules/engine/carrying.hpp"
#include "rules/engine/derive.hpp"
#include "rules/engine/effects.hpp"
#include "rules/engine/gear_changes.hpp"
#include "rules/engine/item_state.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace vk;

namespace {

[[noreturn]] void broken(const char* what, const std::string& first = {}, const std::string& second = {}) {
  std::fprintf(stderr, "\n*** import path broken: %s\n", what);
  if (!first.empty()) std::fprintf(stderr, "--- first (up to 4000 bytes)\n%.4000s\n", first.c_str());
  if (!second.empty()) std::fprintf(stderr, "--- second (up to 4000 bytes)\n%.4000s\n", second.c_str());
  std::abort();
}

void checkEffect(const Json& fx) {
  if (fxSummary(fx).empty()) broken("an empty summary", toFileText(fx));
  (void)fxDurText(fx);
  const std::optional<double> minutes = fxMinutes(fx);
  const bool shortEnds = fxEnded(fx, false), longEnds = fxEnded(fx, true);
  if (!minutes && (shortEnds || longEnds)) broken("a rest ended an effect of unknown duration", toFileText(fx));
  if (shortEnds && !longEnds) broken("a Short Rest ended what a Long Rest keeps", toFileText(fx));
}

void runEngine(const Json& rec) {
  const std::vector<LiveEntry> live = liveFx(rec);
  for (const char* field : {"ac", "atk", "dmgFlat", "dc", "save", "init", "spellAtk", "speed", "hpMax", "check"}) {
    const long long sum = effSum(live, field);
    if (sum < -MAX_WHOLE || sum > MAX_WHOLE) broken("a sum out of range", field);
    if (sum != effSum(rec, field)) broken("two sums of one record differ", field);
  }
  for (const char* field : {"atkDice", "saveDice", "dmgDice"}) {
    const std::vector<Rider> riders = effDice(live, field);
    (void)riderText(riders);
    (void)riderNames(riders);
  }
  (void)riderText(atkRiders(rec));
  (void)riderNames(saveRiders(rec));
  for (const LiveEntry& e : live) (void)fxSummary(*e.fields);
  if (const Json* effects = get(rec, "effects"); effects && effects->is_array())
    for (const Json& fx : *effects) checkEffect(fx);
  for (const char* list : {"feats", "inventory"}) {
    const Json* entries = get(rec, list);
    if (!entries || !entries->is_array()) continue;
    for (const Json& entry : *entries)
      if (const Json* bonus = get(entry, "bonus")) {
        (void)hasBonus(*bonus);
        checkEffect(*bonus);
      }
  }
}

void runItems(const Json& rec) {
  const ItemIndex idx(rec);
  const std::vector<const Json*>& items = idx.items();
  auto member = [&items](const Json* it) {
    for (const Json* x : items)
      if (x == it) return true;
    return false;
  };
  const long long level = charLevel(rec);
  // The record-only forms index anew on every call; a few items are enough to compare them.
  std::size_t compared = 0;
  for (const Json* item : items) {
    const bool cyclic = idx.inCycle(*item), live = idx.live(*item), off = idx.suppressed(*item);
    if (cyclic && (live || off)) broken("an item in a cycle is live or suppressed", toFileText(*item));
    if (idx.magicLive(*item) && !live) broken("a magic-live item is not live", toFileText(*item));
    const Json* host = idx.host(*item);
    if (host && !member(host)) broken("a host outside the inventory", toFileText(*item));
    for (const Json* c : idx.contents(*item))
      if (!member(c) || idx.host(*c) != item) broken("a content that does not name its host", toFileText(*item));
    (void)itemPlus(idx, level, *item);
    (void)isBlasterItem(rec, *item);
    (void)canMount(rec, host, item);
    if (compared++ < 8 && (itemLive(rec, *item) != live || inCycle(rec, *item) != cyclic))
      broken("the record-only answer differs", toFileText(*item));
  }
  (void)idx.liveItems();
  const Basis b = basisOf(rec);
  const AcData ac = acData(rec, b, idx);
  if (ac.options.empty() || ac.lines.empty() || ac.lines.front().label != ac.options.front().label)
    broken("Armour Class does not start from its best option");
  long long total = 0;
  for (const AcLine& l : ac.lines) total = clamp(total + l.value, -MAX_WHOLE, MAX_WHOLE);
  if (total != ac.total) broken("Armour Class is not the sum of its lines");
  for (std::size_t i = 1; i < ac.options.size(); ++i)
    if (ac.options[i - 1].value < ac.options[i].value) broken("Armour Class options out of order");
  if (derive(rec).ac != ac.total) broken("derive() disagrees on Armour Class");
  (void)armourWarnings(idx);
  (void)strReqFail(rec, b, idx);
  (void)stealthPenalty(rec, b, idx);

  bool pastAc = false;
  for (const GearLine& l : gearChanges(idx, level)) {
    if (l.text.empty() || l.source.empty()) broken("a blank gear line", l.text + " | " + l.source);
    if (l.isAc && pastAc) broken("an AC gear line after another line", l.text);
    pastAc = pastAc || !l.isAc;
  }
  double all = 0;
  for (const Json* item : items) all += itemWt(*item);
  const double carried = carriedWeight(rec);
  if (!std::isfinite(carried) || carried < 0 || carried > all) broken("a carried weight out of range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  LoadResult first = readRecordText(text);
  ParsedJson parsed = parseJsonChecked(text);

  if (!first.ok()) {
    if (first.error == NOT_JSON && parsed.fault != ParseFault::NotJson) broken("valid JSON refused as not JSON");
    if (first.error == NOT_A_CHARACTER && (!parsed.value || parsed.value->is_object()))
      broken("an object refused as not a character");
    if (first.error == NESTED_TOO_DEEP && parsed.fault == ParseFault::NotJson) broken("bad JSON refused as too deep");
    if (first.error != NOT_JSON && first.error != NOT_A_CHARACTER && first.error != NESTED_TOO_DEEP &&
        first.error != FILE_TOO_LARGE)
      broken("unknown refusal", first.error);
    return 0;
  }
  if (!parsed.value || !parsed.value->is_object()) broken("a non-object was loaded");

  const Json before = *parsed.value;
  LoadResult again = migrate(*parsed.value);
  if (*parsed.value != before) broken("migrate changed its source");
  if (!again.ok()) broken("migrate refused what the import path accepted", again.error);

  const Json& rec = first.record;
  if (rec.value("schema", 0) != SCHEMA || rec.value("app", std::string()) != APP_TAG)
    broken("loaded record is not of the current layout", toFileText(rec));

  std::string t1 = toFileText(rec);
  LoadResult second = readRecordText(t1);
  if (!second.ok()) broken("the saved file is refused", t1, second.error);
  std::string t2 = toFileText(second.record);
  if (t1 != t2) broken("load -> save -> load changed the file", t1, t2);

  LoadResult stored = readRecordText(toCompactText(rec));
  if (!stored.ok() || toFileText(stored.record) != t1) broken("the stored (compact) form reads back differently", t1);

  runEngine(rec);
  runEngine(before);
  runItems(rec);
  runItems(before);
  return 0;
}
