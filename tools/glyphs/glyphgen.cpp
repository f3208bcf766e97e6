// Makes the glyph files of the test-pattern labels from the text drawing of
// each glyph (glyphs.txt): every drawing is scaled into the glyph box of each
// file and written in the files' layout (testprint/GlyphLayout.h).
//
//   stelmar_glyphgen <glyphs.txt> <output folder>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "testprint/GlyphLayout.h"

namespace {

constexpr int kCellCols = 5;
constexpr int kCellRows = 7;

using Drawing = std::vector<std::string>;  // kCellRows rows of kCellCols

// "letter K", "digit 0", "sign -" followed by the rows of the drawing.
std::map<std::string, Drawing> ReadDrawings(const std::string& path) {
    std::map<std::string, Drawing> drawings;
    std::ifstream in(path);
    std::string line, current;
    while (std::getline(in, line)) {
        if (line.empty() || (line[0] == '#' && line.find_first_not_of("#.") != std::string::npos))
            continue;
        if (line.rfind("letter ", 0) == 0 || line.rfind("digit ", 0) == 0 ||
            line.rfind("sign ", 0) == 0) {
            current = line.substr(line.find(' ') + 1);
            drawings[current].clear();
            continue;
        }
        if (!current.empty() && line.size() == kCellCols) drawings[current].push_back(line);
    }
    return drawings;
}

// A glyph box of w bytes by h rows.
struct Box {
    int w, h;
    std::vector<unsigned char> bytes;
    Box(int wBytes, int rows) : w(wBytes), h(rows), bytes(static_cast<size_t>(wBytes * rows)) {}
    void Set(int x, int y) {
        if (x < 0 || y < 0 || x >= 8 * w || y >= h) return;
        bytes[static_cast<size_t>(y * w + x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
};

// Columns of a text of n characters a cell apart.
int TextCols(int n) { return n * kCellCols + (n - 1); }

// Draws a text of glyph names into the box, centred, scaled to fill most of
// it as a text of at least `fitChars` characters would: a text shorter than
// the others of its file keeps their characters' size.
void Render(Box& box, const std::vector<const Drawing*>& text, int fitChars = 1) {
    const int n = static_cast<int>(text.size());
    const int cols = TextCols(n);
    const int sx = std::max(1, (8 * box.w * 9 / 10) / TextCols(std::max(n, fitChars)));
    const int sy = std::max(1, (box.h * 9 / 10) / kCellRows);
    const int x0 = (8 * box.w - cols * sx) / 2;
    const int y0 = (box.h - kCellRows * sy) / 2;
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < kCellRows; ++r)
            for (int k = 0; k < kCellCols; ++k) {
                if ((*text[static_cast<size_t>(c)])[static_cast<size_t>(r)][static_cast<size_t>(k)] != '#')
                    continue;
                const int left = x0 + (c * (kCellCols + 1) + k) * sx;
                for (int dy = 0; dy < sy; ++dy)
                    for (int dx = 0; dx < sx; ++dx) box.Set(left + dx, y0 + r * sy + dy);
            }
}

bool Write(const std::string& path, const std::vector<unsigned char>& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}

void Append(std::vector<unsigned char>& data, const Box& box) {
    data.insert(data.end(), box.bytes.begin(), box.bytes.end());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: stelmar_glyphgen <glyphs.txt> <output folder>\n";
        return 2;
    }
    const auto drawings = ReadDrawings(argv[1]);
    const char* letters[] = {"K", "C", "M", "Y", "c", "m", "W", "V", "O", "G", "R"};
    const auto find = [&](const std::string& name) -> const Drawing* {
        auto it = drawings.find(name);
        if (it == drawings.end() || it->second.size() != kCellRows) {
            std::cerr << "glyph drawing missing or not " << kCellRows << " rows: " << name << "\n";
            std::exit(1);
        }
        return &it->second;
    };
    const std::string folder = argv[2];
    for (const glyph_layout::Band& band : glyph_layout::kBands) {
        std::vector<unsigned char> label;
        for (const char* l : letters) {
            Box box(band.letterW, band.labelH);
            Render(box, {find(l)});
            Append(label, box);
        }
        for (int d = 0; d < glyph_layout::kDigits; ++d) {
            Box box(band.digitW, band.labelH);
            Render(box, {find(std::to_string(d))});
            Append(label, box);
        }
        std::vector<unsigned char> numbers;
        for (int v = -glyph_layout::kNumberZero; v <= glyph_layout::kNumberZero; ++v) {
            std::vector<const Drawing*> text;
            if (v != 0) text.push_back(find(v < 0 ? "-" : "+"));
            for (char ch : std::to_string(v < 0 ? -v : v)) text.push_back(find(std::string(1, ch)));
            Box box(band.numberW, band.numberH);
            // The 0 has no sign: drawn alone into the whole box it would be
            // a zero stretched to the box's width, its sides solid blocks.
            // It takes the digit size of the signed numbers around it.
            Render(box, text, 2);
            Append(numbers, box);
        }
        if (!Write(folder + "/" + band.labelFile, label) ||
            !Write(folder + "/" + band.numberFile, numbers))
            return 1;
    }
    std::vector<unsigned char> small;
    for (int d = 0; d < glyph_layout::kDigits; ++d) {
        Box box(glyph_layout::kSmallDigitW, glyph_layout::kSmallDigitH);
        Render(box, {find(std::to_string(d))});
        Append(small, box);
    }
    return Write(folder + "/" + glyph_layout::kSmallDigitFile, small) ? 0 : 1;
}
