#pragma once

// The head layouts the pattern sweep prints each pattern class on: every
// sample model as a base (its heads, board, resolution and head positions),
// grown to colour channels 1-8 x head groups 1-4 on one head level or split
// evenly over up to four x white heads 0-4 (fewer than the channels) x white
// heads in the colour row, behind it, in front of it or a row off it x heads
// of 128 to 1328 nozzles. Of them, the layouts the print takes (the others
// it refuses before anything moves, naming the head at fault: the base's
// board cannot carry their heads, or its head kind has no such nozzle
// count) are walked in a seeded order of each class's own, so that every
// class meets every value of every axis (and every head kind on every
// number of head levels, and every arrangement of head levels x groups x
// whites x nozzles) on a layout it prints, or refuses with its message
// every layout holding the value that it is given; and meets them once
// more among the layouts where labels crowd most (Stratum: the smallest
// heads, labels of two digits, white heads a row off).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LayoutSupport.h"
#include "SweptFamilies.h"
#include "config/CGlobalParam.h"
#include "engine/transfer/HeadLayoutCheck.h"
#include "testprint/CTestPrintBase.h"
#include "testprint/TestPrintRequest.h"

namespace layout_walk {

inline constexpr const auto& kModels = swept::kSampleModels;

inline constexpr int kNozzles[] = {128, 256, 512, 1024, 1280, 1328};

// Where the white heads stand against the colour heads (ModelLayout): a head
// in front of them, in their row, a head behind them, or in their row set
// a row off (WhiteHeadVerPos 1: a lead of less than a nozzle's rows, which
// no whole nozzle of the heads' frame takes up).
struct WhitePlace {
    int pos, rows;
};
inline constexpr WhitePlace kWhitePlaces[] = {{-1, 0}, {0, 0}, {1, 0}, {0, 1}};

// The test types a family (swept::kFamilies) may serve; a pattern class is
// a family's type, its walk seeded by the family's place there.
inline constexpr int kTypes[] = {
    kTestHorizontal, kTestQuickHorizontal,    kTestStep,          kTestQuickStep,
    kTestStepCheck,  kTestVertical,           kTestNozzleCheck,   kTestPlatformLevel,
    kTestHeadTilt,   kTestVerticalCorrection, kTestBidirectional, kTestFullStepCheck,
    kTestYMotor,     kTestWholeFlatStep};

// Layouts holding a value a class may refuse before the walk no longer
// seeks that value (a class prints only some layouts: a value only such
// layouts have is met by their refusals, each with its message).
inline constexpr int kRefusalsOfAValue = 6;

inline std::size_t ClassIndex(std::size_t family, std::size_t type) {
    return family * std::size(kTypes) + type;
}

// Every layout of the axes on every base, in a fixed order.
inline std::vector<ModelLayout> Universe() {
    std::vector<ModelLayout> all;
    for (const char* model : kModels)
        for (int nozzles : kNozzles)
            for (int colours = 1; colours <= 8; ++colours)
                for (int groups = 1; groups <= 4; ++groups)
                    for (int levels = 1; levels <= groups; ++levels) {
                        if (groups % levels != 0) continue;
                        for (int whites = 0; whites <= std::min(4, colours - 1); ++whites)
                            for (const WhitePlace& w : kWhitePlaces) {
                                if (whites == 0 && (w.pos != 0 || w.rows != 0)) continue;
                                all.push_back({model, colours, groups, levels, whites, w.pos,
                                               nozzles, w.rows});
                            }
                    }
    return all;
}

// The base's place in kModels, and its head kind: the place of the first
// base whose file is named after the same head (the name before its first
// "_"), which shares its resolution and head positions.
inline int BaseOf(const std::string& model) {
    int base = 0;
    while (base < static_cast<int>(std::size(kModels)) && model != kModels[base]) ++base;
    return base;
}
inline int HeadKindOf(int base) {
    if (base >= static_cast<int>(std::size(kModels))) return base;
    const std::string name = kModels[base];
    const std::string head = name.substr(0, name.find('_'));
    int kind = 0;
    while (std::string(kModels[kind]).substr(0, head.size() + 1) != head + "_") ++kind;
    return kind;
}

// The value a layout has on each axis: base, nozzles, channels, groups,
// head levels, whites, white position; the head kind (its resolution and
// head positions) with each number of head levels; and the arrangement of
// its heads as a whole, head levels x groups x whites x nozzles (a pattern
// that lays its passes by the groups taking turns on the rows, its white
// channels and its head's size can fail on one such arrangement alone,
// each of whose values the other layouts hold).
inline constexpr int kAxes = 9;
inline constexpr int kArrangementAxis = 8;
inline int ArrangementOf(const ModelLayout& l) {
    return ((l.levels * 10 + l.groups) * 10 + l.whites) * 10000 + l.nozzles;
}
inline std::array<std::pair<int, int>, kAxes> Axes(const ModelLayout& l) {
    const int base = BaseOf(l.model);
    return {{{0, base},
             {1, l.nozzles},
             {2, l.colours},
             {3, l.groups},
             {4, l.levels},
             {5, l.whites},
             {6, 10 * l.whiteRows + l.whitePos},
             {7, HeadKindOf(base) * 10 + l.levels},
             {kArrangementAxis, ArrangementOf(l)}}};
}

// Where a pattern's labels crowd most, each a stratum of the layouts in
// which a class meets every value of every axis once more: the smallest
// heads (the fewest rows of labels a head holds), labels of two digits
// (white heads numbered past nine, whose tens digit widens the label), and
// white heads a row off the colours' (a lead no whole nozzle takes up,
// whose heads land off the rows a pattern gives them).
enum Stratum : int { kSmallestHeads = 1, kTwoDigitLabels, kRowOff, kStrata };
inline constexpr const char* kStratumNames[kStrata] = {
    "", "128-nozzle heads", "labels of two digits", "white heads a row off"};

inline unsigned StratumBit(int stratum) { return 1u << stratum; }

// The values a layout of these strata (StratumBit) holds: every axis's, and
// again in each of its strata (axis + 100 x stratum); the arrangement
// (which already names the head's size) once, for a walk that seeks it.
inline std::vector<std::pair<int, int>> ValuesOf(const ModelLayout& l, unsigned strata,
                                                 bool arrangements) {
    std::vector<std::pair<int, int>> values;
    const auto axes = Axes(l);
    for (int s = 0; s < kStrata; ++s)
        if (s == 0 || (strata & StratumBit(s)) != 0)
            for (const auto& [axis, value] : axes)
                if (axis != kArrangementAxis || (s == 0 && arrangements))
                    values.emplace_back(100 * s + axis, value);
    return values;
}

inline std::string ValueName(const std::pair<int, int>& v) {
    static const char* const kAxisNames[] = {"base",   "nozzles", "channels",       "groups",
                                             "levels", "whites",  "white position", "heads",
                                             "arrangement"};
    const int stratum = v.first / 100, axis = v.first % 100, value = v.second;
    const std::string in =
        stratum > 0 ? std::string(" (of ") + kStratumNames[stratum] + ")" : std::string();
    if (axis == 0) return std::string("base ") + kModels[value] + in;
    if (axis == 6 && value / 10 != 0)
        return "white position " + std::to_string(value % 10) + " + " +
               std::to_string(value / 10) + " row(s)" + in;
    if (axis == kArrangementAxis)
        return std::to_string(value / 1000000) + " level(s) x " +
               std::to_string(value / 100000 % 10) + " groups x " +
               std::to_string(value / 10000 % 10) + " whites x " +
               std::to_string(value % 10000) + " nozzles" + in;
    if (axis == 7) {
        const std::string kind = kModels[value / 10];
        return "heads of " + kind.substr(0, kind.find('_')) + " on " + std::to_string(value % 10) +
               " level(s)" + in;
    }
    return std::string(kAxisNames[axis]) + " " + std::to_string(value) + in;
}

// The layouts of the universe the print takes, and the strata each is of.
struct Walkable {
    std::vector<ModelLayout> layouts;
    std::vector<unsigned> strata;  // StratumBit of each stratum the layout is of

    std::vector<std::pair<int, int>> Values(std::size_t i, bool arrangements) const {
        return ValuesOf(layouts[i], strata[i], arrangements);
    }
    // The place of a layout of the list.
    std::size_t IndexOf(const ModelLayout& l) const {
        return static_cast<std::size_t>(&l - layouts.data());
    }
};

// What a class met of the axes: every value of every axis that the
// printable layouts hold (in each stratum too) is met when the class
// printed a layout holding it, or refused (with its message) every layout
// holding it that it was given, kRefusalsOfAValue of them or all there are.
// Kept apart from the walk, so that a walk that ends early shows.
class Coverage {
public:
    Coverage(const Walkable& printable, bool arrangements)
        : m_printable(printable), m_arrangements(arrangements) {
        for (std::size_t i = 0; i < printable.layouts.size(); ++i)
            for (const auto& v : printable.Values(i, arrangements)) ++m_values[v].holding;
    }

    // A layout of the list, printed or refused.
    void Note(const ModelLayout& l, bool printed) {
        for (const auto& v : m_printable.Values(m_printable.IndexOf(l), m_arrangements)) {
            Value& value = m_values[v];
            (printed ? value.printed : value.refused) += 1;
        }
    }

    // The values not met, one a line.
    std::string Unmet() const {
        std::string text;
        for (const auto& [v, value] : m_values)
            if (value.printed == 0 && value.refused < std::min(kRefusalsOfAValue, value.holding))
                text += "  " + ValueName(v) + ": " + std::to_string(value.refused) +
                        " refused of " + std::to_string(value.holding) + " layouts\n";
        return text;
    }

private:
    struct Value {
        int holding = 0, printed = 0, refused = 0;
    };
    const Walkable& m_printable;
    bool m_arrangements;
    std::map<std::pair<int, int>, Value> m_values;
};

// A fixed pseudo-random sequence (splitmix64), the same on every machine.
class Seeded {
public:
    explicit Seeded(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    uint64_t m_state;
};

// The walk of one class over the printable layouts: the layouts shuffled
// by the class's own seed; again and again the layout that meets the most
// values (of ValuesOf) the class has not yet met on a layout it printed,
// the first of the shuffled order of those that meet as many; until every
// value is met (Coverage) and no layout left meets one. `arrangements`: the
// walk seeks every arrangement of the heads as well (kArrangementAxis).
class ClassWalk {
public:
    ClassWalk(const Walkable& printable, std::size_t classIndex, bool arrangements = false)
        : m_printable(printable.layouts), m_order(printable.layouts.size()),
          m_values(printable.layouts.size()) {
        for (std::size_t i = 0; i < m_order.size(); ++i) m_order[i] = i;
        Seeded random(0x5eed0000ULL + classIndex);
        for (std::size_t i = m_order.size(); i > 1; --i)
            std::swap(m_order[i - 1], m_order[static_cast<std::size_t>(random.Next() % i)]);
        // Each layout's values, numbered.
        std::map<std::pair<int, int>, std::size_t> number;
        for (std::size_t i = 0; i < m_printable.size(); ++i)
            for (const auto& v : printable.Values(i, arrangements))
                m_values[i].push_back(number.emplace(v, number.size()).first->second);
        m_met.assign(number.size(), false);
        m_refused.assign(number.size(), 0);
        m_tried.assign(m_printable.size(), false);
    }

    // The next layout to print; null when the walk has ended.
    const ModelLayout* Next() {
        std::size_t most = 0;
        for (std::size_t i : m_order) {
            if (m_tried[i]) continue;
            std::size_t meets = 0;
            for (std::size_t v : m_values[i]) meets += Sought(v) ? 1 : 0;
            if (meets > most) {
                most = meets;
                m_last = i;
            }
        }
        if (most == 0) return nullptr;
        m_tried[m_last] = true;
        return &m_printable[m_last];
    }

    // Whether the class printed the layout Next gave last (or refused it).
    void Printed(bool printed) {
        if (!printed) {
            for (std::size_t v : m_values[m_last]) ++m_refused[v];
            return;
        }
        for (std::size_t v : m_values[m_last]) m_met[v] = true;
    }

    // The printable layouts in the class's own shuffled order.
    std::vector<const ModelLayout*> Shuffled() const {
        std::vector<const ModelLayout*> layouts;
        for (std::size_t i : m_order) layouts.push_back(&m_printable[i]);
        return layouts;
    }

private:
    bool Sought(std::size_t v) const { return !m_met[v] && m_refused[v] < kRefusalsOfAValue; }

    const std::vector<ModelLayout>& m_printable;
    std::vector<std::size_t> m_order;
    std::vector<std::vector<std::size_t>> m_values;
    std::vector<bool> m_met, m_tried;
    std::vector<int> m_refused;
    std::size_t m_last = 0;
};

// Whether the heads' labels, as the test patterns number them, run to two
// digits on the layout in the store.
inline bool LabelsOfTwoDigits(CGlobalParam& p) {
    for (int c = 0; c < p.ColorNo; ++c)
        for (int n = 0; n < std::max(p.GroupNo, 2); ++n) {
            int letter = 0, digit = 0;
            CTestPrintBase::LabelLetterAndDigitOf(p, c, n, 2, &letter, &digit);
            if (digit >= 10) return true;
        }
    return false;
}

// The layouts of the universe the print takes, with their strata: each
// applied to its base as `load` leaves it, and checked as the print checks
// a layout before it builds anything. Found once a process (the first
// caller's `load` loads).
inline const Walkable& Printable(const std::function<CGlobalParam&(const std::string&)>& load) {
    static const Walkable printable = [&] {
        Walkable found;
        std::string base;
        ModelRecord model;
        HeadListRecord heads;
        CalibrationRecord calibration;
        CGlobalParam* p = nullptr;
        for (const ModelLayout& l : Universe()) {
            if (l.model != base) {
                p = &load(l.model);
                base = l.model;
                model = *p;
                heads = *p;
                calibration = *p;
            } else {
                static_cast<ModelRecord&>(*p) = model;
                static_cast<HeadListRecord&>(*p) = heads;
                static_cast<CalibrationRecord&>(*p) = calibration;
                p->InvalidateLookupCaches();
            }
            l.ApplyTo(*p);
            if (!CheckHeadLayout(*p, TransferFormOf(*p), p->ColorNo).Empty()) continue;
            unsigned strata = 0;
            if (l.nozzles == kNozzles[0]) strata |= StratumBit(kSmallestHeads);
            if (LabelsOfTwoDigits(*p)) strata |= StratumBit(kTwoDigitLabels);
            if (l.whiteRows != 0) strata |= StratumBit(kRowOff);
            found.layouts.push_back(l);
            found.strata.push_back(strata);
        }
        return found;
    }();
    return printable;
}

}  // namespace layout_walk
