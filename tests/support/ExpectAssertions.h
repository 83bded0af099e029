// ExpectAssertions: a test's word that it provokes an engine assertion on purpose.
//
// Every test program's main watches the engine's log (AssertionWatch): an "Assert failed" line
// fails the running test, unless an ExpectAssertions alive at that moment names a part of it.
// At the end of its scope an expectation that saw no such line fails the test as well, so that
// a test cannot claim an assertion it no longer provokes.
//
//     ExpectAssertions expect("addChild: the child already has a parent");
//     p2->addChild(child);
#pragma once

#include <string>

class ExpectAssertions {
public:
    /// Expects assertion lines containing part until this object goes.
    explicit ExpectAssertions(std::string part);
    ~ExpectAssertions();
    ExpectAssertions(const ExpectAssertions&) = delete;
    ExpectAssertions& operator=(const ExpectAssertions&) = delete;

    /// Assertion lines matched so far.
    int seen() const;

    /// True (and counted) when an expectation alive now matches line; for the watch.
    static bool claim(const std::string& line);

private:
    std::string _part;
    int _seen = 0;
};
