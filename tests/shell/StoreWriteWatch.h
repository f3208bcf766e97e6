#pragma once

// Watches the store while the operator works the program: every change of
// the store's fields is to be made inside a write scope of the store's lock
// (StoreLock::Write), since the board's threads take their copies of the
// store meanwhile; and no box is shown, nor anything sent to the board,
// while a write scope holds the lock (the board's threads would wait on it
// meanwhile, and a send reads the store under the lock itself). The store is
// compared whole as each scope begins with what it was when the last one
// ended (or the watch began), and once more when the faults are asked for.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config/CGlobalParam.h"
#include "config/StoreLock.h"

namespace stelmar_test {

class StoreWriteWatch {
public:
    // The counts of the boxes shown and the frames the board took so far;
    // either may be empty (not watched).
    explicit StoreWriteWatch(std::function<std::size_t()> boxes = {},
                             std::function<std::size_t()> frames = {})
        : m_param(*CGlobalParam::GetInstance()),
          m_outside(Take(m_param)),
          m_countBoxes(std::move(boxes)),
          m_countFrames(std::move(frames)) {
        StoreLock::Watch([this](bool begins) { OnScope(begins); });
    }
    ~StoreWriteWatch() { StoreLock::Watch({}); }
    StoreWriteWatch(const StoreWriteWatch&) = delete;
    StoreWriteWatch& operator=(const StoreWriteWatch&) = delete;

    // What went against the rule so far, one line each; empty when nothing.
    std::vector<std::string> Faults() {
        // The scopes' ends are seen under the lock as well.
        const auto read = StoreLock::Read();
        Check();
        return m_faults;
    }
    // The faults so far, a line each; empty when nothing.
    std::string FaultText() {
        std::string text;
        for (const std::string& fault : Faults()) text += fault + "\n";
        return text;
    }
    // The write scopes seen so far.
    int Scopes() {
        const auto read = StoreLock::Read();
        return m_scopes;
    }

private:
    struct Image {
        SystemRecord system;
        ModelRecord model;
        HeadListRecord heads;
        CalibrationRecord calibration;
    };
    static Image Take(const CGlobalParam& param) { return Image{param, param, param, param}; }

    void Check() {
        const Image now = Take(m_param);
        std::string changed;
        const auto add = [&](bool same, const char* name) {
            if (same) return;
            if (!changed.empty()) changed += ", ";
            changed += name;
        };
        add(now.system == m_outside.system, "system fields");
        add(now.model == m_outside.model, "model fields");
        add(now.heads == m_outside.heads, "head lists");
        add(now.calibration == m_outside.calibration, "calibration");
        if (!changed.empty()) m_faults.push_back("changed outside the store's lock: " + changed);
        m_outside = now;
    }

    // With the store's write lock held, on the thread that holds it: the
    // watch's own fields change only under the lock.
    void OnScope(bool begins) {
        if (begins) {
            ++m_scopes;
            Check();
            m_boxes = m_countBoxes ? m_countBoxes() : 0;
            m_frames = m_countFrames ? m_countFrames() : 0;
            return;
        }
        m_outside = Take(m_param);
        if (m_countBoxes && m_countBoxes() != m_boxes) m_faults.push_back("a box shown under the store's lock");
        if (m_countFrames && m_countFrames() != m_frames)
            m_faults.push_back("sent to the board under the store's lock");
    }

    CGlobalParam& m_param;
    Image m_outside;
    std::function<std::size_t()> m_countBoxes;
    std::function<std::size_t()> m_countFrames;
    std::size_t m_boxes = 0;
    std::size_t m_frames = 0;
    int m_scopes = 0;
    std::vector<std::string> m_faults;
};

}  // namespace stelmar_test
