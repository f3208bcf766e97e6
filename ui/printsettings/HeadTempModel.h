#pragma once

// What the head temperature page knows of the machine's heads, taken from the
// store once when the page fills itself: the colour and white rows, the
// temperature channel of every head, and the few layout flags that change
// how targets go out and how the current temperatures are shown. The poll
// worker keeps a copy of its own, so it never reads the store while a printer
// switch reloads it. No Qt here: the rules are tested as plain functions.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CGlobalParam;

class HeadTempModel {
public:
    static constexpr int kTargets = 7;  // K, C, M, Y, LC, LM, W
    static constexpr int kChannels = 32;
    static constexpr int kNoChannel = -1;

    using Targets = std::array<int, kTargets>;
    using ChannelTable = std::array<uint8_t, kChannels>;

    // Which refresh builds the texts: the V3 boards' poll worker or the older
    // board's timer (they differ in a few white-row rules).
    enum class Refresh { Poll, Timer };

    // The current temperature texts of the four rows that vary by model;
    // a row left empty keeps what the page showed. `answered` is false when
    // the board was asked and gave no answer: the texts then hold dashes.
    struct ShownRows {
        std::string k, c, m, y;
        std::optional<std::string> lc, lm, w, extra;
        bool answered = true;
    };

    struct Query {
        int channel;
        int secondCard;  // 1 when the head hangs on the second output card
    };

    static HeadTempModel FromStore(CGlobalParam& param);

    int ColorNo() const { return m_colorNo; }
    int GroupNo() const { return m_groupNo; }
    // White rows after the oil rule (6 colours, 2 white, 1 varnish: none);
    // the poll worker also takes none for the six-group white layout of 8
    // colours with varnish.
    int WhiteRows(Refresh refresh) const;
    bool IsWhiteRow(int row, Refresh refresh) const;
    // The head's channel 0..31, or kNoChannel.
    int Channel(int row, int group) const;

    // "Polaris512" heads on per-colour commands.
    bool PerColourCommands() const { return m_perColour; }
    bool IsV3Board() const { return m_v3; }
    bool IsOldBoard() const { return m_oldBoard; }
    // 8 colours with 4 white rows in 4 groups, without a vertical offset.
    bool FourWhiteSplitLayout() const { return m_fourWhiteSplit; }

    // The target of one row (nullopt: the row takes none).
    std::optional<int> RowTarget(int row, const Targets& targets) const;
    // Byte ch := the target of the heads on channel ch (the last head wins).
    ChannelTable ChannelTargets(const Targets& targets) const;
    // The per-colour commands' rows: K, C, M, Y, and LC, LM with six colours.
    int PerColourRows() const;

    // The heads the worker asks for, in row and group order.
    std::vector<Query> Queries() const;

    // One text per row from the channel temperatures; without them (null:
    // the board did not answer) each head shows a dash.
    std::vector<std::string> RowTexts(const int32_t* temperatures, Refresh refresh) const;
    // The rows' texts placed on the page's display rows.
    ShownRows Show(const std::vector<std::string>& rows, Refresh refresh) const;

    // Test hook: builds a model from plain values.
    struct Layout {
        int colorNo = 4, groupNo = 1, whiteColorNo = 0, oilColorNo = 0;
        int whiteHeadVerPos = 0, whiteHeadNoDummy = 0, cwcMode = 0, outputCardNum = 1;
        bool sixGroupWhite = false, noVerOffset = true, v3 = true, oldBoard = false,
             perColour = false;
        std::vector<std::vector<int>> channels;  // [row][group]
    };
    static HeadTempModel FromLayout(const Layout& layout);

private:
    std::string RowText(int row, const int32_t* temperatures, Refresh refresh) const;
    bool SeparatorAfter(int row, int group, Refresh refresh) const;
    bool ShowsGroup(int row, int group, Refresh refresh) const;

    int m_colorNo = 0;
    int m_groupNo = 0;
    int m_whiteColorNo = 0;
    int m_oilColorNo = 0;
    int m_whiteHeadVerPos = 0;
    int m_whiteHeadNoDummy = 0;
    int m_cwcMode = 0;
    int m_outputCardNum = 1;
    bool m_sixGroupWhite = false;
    bool m_fourWhiteSplit = false;
    bool m_v3 = false;
    bool m_oldBoard = false;
    bool m_perColour = false;
    std::vector<std::vector<int>> m_channels;
};
