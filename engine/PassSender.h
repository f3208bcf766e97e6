#pragma once

// The sender thread of a print: starts pass control, then hands each band
// the pass loop gives it to the board, queues the band's pass for pass
// control and releases the band buffer for the next pass. At the end it
// waits for pass control and reports its own end to the print run. In
// offline debug mode it runs the same loop without the board.

#include <cstdint>
#include <string>

class CPrint;

class PassSender {
public:
    explicit PassSender(CPrint& job);
    // 0 after a normal end, 1 after giving up on an abort.
    unsigned Run();

private:
    enum class Outcome { Sent, Stopped, Aborted };

    // Takes the bands until the pass loop has finished; false when it gave
    // up on an abort. Offline it only dumps them and takes its time.
    bool Loop(bool offline);
    // Before each band of a rear side: pass control has sent the commands of
    // the pass before. False when the job was aborted meanwhile.
    bool WaitPassCommandsSent();
    // A pass without travel is queued only when it starts or ends a run of
    // skipped blank passes.
    void HandleEmptyPass();
    // The band to send and its length in bytes; false when there is none.
    bool TakeBand(const uint8_t** data, const uint8_t** card2, int64_t* length) const;
    // Sends the bytes to the board, offering what it did not take again
    // every 200 ms until all is taken, the job is aborted or stopped, or the
    // pass loop has ended.
    Outcome SendAll(const uint8_t* data, const uint8_t* card2, int64_t length);
    // A band above the chunk limit goes in chunks, the pass queued after the
    // first.
    Outcome SendChunked(const uint8_t* data, const uint8_t* card2, int64_t length, bool* queued);
    void Dump(const uint8_t* data, int64_t length);
    void QueuePass();
    unsigned End();
    unsigned GiveUp();

    CPrint& m_job;
    std::string m_folder;
    int m_dumpCounter = 0;
};
