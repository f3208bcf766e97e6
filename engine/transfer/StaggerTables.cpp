/*
 * Computes nozzle offsets from small per-model rules: a destination shift scaled by the
 * resolution, and a separate Kyocera source shift that the caller scales. Models without a rule
 * get a destination shift of 0.
 */
#include "engine/transfer/StaggerTables.h"

#include <string_view>

namespace {

enum class Stagger { EvenNozzle, SameParity, OtherParity, FourRows };

struct StaggerRule {
    std::string_view model;
    Stagger kind;
};

constexpr StaggerRule kStagger[] = {
    {"Polaris512", Stagger::EvenNozzle},
    {"KM1024i", Stagger::SameParity},
    {"KM1024a", Stagger::OtherParity},
    {"SG1024-2C", Stagger::FourRows},
};

// Columns of the even heads by nozzle mod 8; the odd heads read 264 minus it.
constexpr int kKyoceraEven[8] = {264, 108, 176, 20, 244, 88, 156, 0};
// Also the largest table entry, so the mirrored value for odd heads stays within 0 to 264.
constexpr int kKyoceraSpan = 264;

bool Even(int n) { return n % 2 == 0; }

}  // namespace

int NozzleStaggerPixels(const std::string& model, int j, int group, int xDpi) {
    for (const StaggerRule& rule : kStagger) {
        if (rule.model != model) continue;
        switch (rule.kind) {
            case Stagger::EvenNozzle:
                return Even(j) ? xDpi / 25 : 0;
            case Stagger::SameParity:
                return Even(j) == Even(group) ? xDpi / 30 : 0;
            case Stagger::OtherParity:
                return Even(j) != Even(group) ? xDpi / 30 : 0;
            case Stagger::FourRows: {
                constexpr double kShare[4] = {0.0, 0.22, 0.06, 0.28};
                // Truncated, not rounded: at 720 dpi, nozzle 1 gets 158 from 158.4. j must not be
                // negative, as it indexes the table.
                return static_cast<int>(xDpi * kShare[j % 4]);
            }
        }
    }
    return 0;
}

// Nozzle 9 uses entry 1: 108 on an even head, 156 on an odd one.
int KyoceraSourceStagger(int j, int head) {
    const int even = kKyoceraEven[j % 8];
    return Even(head) ? even : kKyoceraSpan - even;
}
