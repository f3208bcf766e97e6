#pragma once

// The worker that runs one test print: it readies the board and the store
// for a pattern (no white print style), lets the family print it and puts
// the store back. It owns the request, and with it the factory.

#include <memory>

struct TestPrintRequest;

class TestPrintThread {
public:
    // Runs the request on the calling thread; 0 as the thread's result.
    static int Run(std::unique_ptr<TestPrintRequest> request);
};
