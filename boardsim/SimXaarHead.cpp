// The Xaar 382 head as the stand-in plays it: the console's byte strings set
// its channel, voltage trim, waveform and bank mode, take a waveform file in
// packets, and its identity, status and bank mode are answered as 32
// characters (board message 1161 and four rows), a set value with a status
// byte.
//
// The console sends the waveform number with code 3200 (command "00") and
// the bank mode with code 3206 (command "8E"); the head takes them so.

#include <cstdio>
#include <cstdlib>

#include "boardsim/SimBoardModel.h"

namespace boardsim {

namespace {

constexpr uint8_t kUnitHead = 0x30;
constexpr int kXaarAnswerNumber = 1161;
constexpr int kRowNumber = 272;
constexpr uint8_t kText = 0x01;
constexpr uint8_t kWavePacket = 0x02;
constexpr uint8_t kSetValue = 0x03;
constexpr uint8_t kAck = 0x06;
constexpr std::size_t kAnswerLength = 32;

std::string Hex2(int value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

int Digits(const std::vector<uint8_t>& b, std::size_t at) {
    if (at + 2 > b.size()) return 0;
    const char text[3] = {static_cast<char>(b[at]), static_cast<char>(b[at + 1]), 0};
    return std::atoi(text);
}

int HexByte(const std::vector<uint8_t>& b, std::size_t at) {
    if (at + 2 > b.size()) return 0;
    const char text[3] = {static_cast<char>(b[at]), static_cast<char>(b[at + 1]), 0};
    const int v = static_cast<int>(std::strtol(text, nullptr, 16));
    return v >= 128 ? v - 256 : v;
}

}  // namespace

SimBoardModel::XaarHead SimBoardModel::Xaar() const {
    std::lock_guard lock(m_mutex);
    return m_xaar;
}

void SimBoardModel::OnByteString(BoardSim&, int card, const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 3 || card < 0 || card > 1) return;
    std::vector<Outgoing> out;
    {
        std::lock_guard lock(m_mutex);
        switch (bytes[1]) {
            case kText:
                XaarText(out, card, bytes);
                break;
            case kSetValue: {
                const char digit[2] = {static_cast<char>(bytes[2]), 0};
                m_xaar.channel = static_cast<int>(std::strtol(digit, nullptr, 16));
                out.push_back({card, BoardMessage(kUnitHead, kXaarAnswerNumber, {1, kAck}),
                               std::chrono::milliseconds(0)});
                break;
            }
            case kWavePacket:
                // EE 02 n, packet number (2 bytes), n - 3 data bytes, AA.
                if (bytes.size() >= 6) {
                    m_xaar.waveFile.insert(m_xaar.waveFile.end(), bytes.begin() + 5, bytes.end() - 1);
                    ++m_xaar.wavePackets;
                }
                break;
            default:
                break;
        }
        Post(out);
    }
    Flush();
}

// EE 01 n "00FF", two command characters, the value characters, CR.
void SimBoardModel::XaarText(std::vector<Outgoing>& out, int card,
                             const std::vector<uint8_t>& b) {
    if (b.size() < 10) return;
    const std::string command{static_cast<char>(b[7]), static_cast<char>(b[8])};
    if (command == "03") {
        XaarAnswer(out, card, "0003" "382061" "0210" "1F" "0A01" "0A02" "0A03" "0A04");
    } else if (command == "01") {
        std::string answer = "0001" "23" "0300" "0000" + Hex2(m_xaar.vtrim) + "0010" "00";
        int sum = 0;
        for (char c : answer) sum += static_cast<unsigned char>(c);
        XaarAnswer(out, card, answer + Hex2(sum));
    } else if (command == "0E") {
        char mode[3];
        std::snprintf(mode, sizeof mode, "%02d", m_xaar.bankMode);
        XaarAnswer(out, card, std::string("000E") + mode);
    } else if (command == "82") {
        m_xaar.vtrim = HexByte(b, 9);
    } else if (command == "00") {
        m_xaar.waveform = Digits(b, 9);
    } else if (command == "8E") {
        m_xaar.bankMode = Digits(b, 9);
    } else if (command == "88") {
        ++m_xaar.resets;
        m_xaar.vtrim = 0;
    }
}

void SimBoardModel::XaarAnswer(std::vector<Outgoing>& out, int card, const std::string& answer) {
    std::string text = answer;
    text.resize(kAnswerLength, '0');
    out.push_back({card, BoardMessage(kUnitHead, kXaarAnswerNumber, {0}),
                   std::chrono::milliseconds(0)});
    for (int row = 0; row < 4; ++row) {
        uint8_t v[9];
        for (int i = 0; i < 8; ++i) v[i] = static_cast<uint8_t>(text[static_cast<std::size_t>(8 * row + i)]);
        v[8] = static_cast<uint8_t>(row);
        out.push_back({card, BoardMessage(kUnitHead, kRowNumber, v, 9), std::chrono::milliseconds(0)});
    }
}

}  // namespace boardsim
