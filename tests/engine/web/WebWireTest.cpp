// The frames between the game and its web helper: whole, cut short, run together, and broken streams.
#include <gtest/gtest.h>

#include <string>

#include "engine/web/WebWire.h"

using namespace gx::webwire;

namespace {

TEST(WebWireTest, FramesSurviveAnyCutAndRunTogether) {
  Get g{7, 2500, 1 << 20, "https://example.invalid/list?x=1"};
  Answer a{7, 200, Outcome::Done, "", std::string("body\0with nul", 13)};
  std::string commands, answers;
  putGet(commands, g);
  putCancel(commands, 9);
  putAnswer(answers, a);
  putAnswer(answers, Answer{8, 0, Outcome::Failed, "Could not resolve host", ""});

  // Fed a byte at a time, nothing is read before it is whole, and each frame comes out as it went in.
  std::string in;
  std::vector<Command> got;
  for (char ch : commands) {
    in.push_back(ch);
    Command c;
    Read r = takeCommand(in, c);
    ASSERT_NE(r, Read::Broken);
    if (r == Read::Frame) got.push_back(c);
  }
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, 'G');
  EXPECT_EQ(got[0].get.id, 7u);
  EXPECT_EQ(got[0].get.timeoutMs, 2500u);
  EXPECT_EQ(got[0].get.maxBytes, 1u << 20);
  EXPECT_EQ(got[0].get.url, g.url);
  EXPECT_EQ(got[1].kind, 'C');
  EXPECT_EQ(got[1].get.id, 9u);
  EXPECT_TRUE(in.empty());

  Answer out;
  ASSERT_EQ(takeAnswer(answers, out), Read::Frame);
  EXPECT_EQ(out.id, 7u);
  EXPECT_EQ(out.status, 200);
  EXPECT_EQ(out.outcome, Outcome::Done);
  EXPECT_EQ(out.body, a.body);
  ASSERT_EQ(takeAnswer(answers, out), Read::Frame);
  EXPECT_EQ(out.outcome, Outcome::Failed);
  EXPECT_EQ(out.error, "Could not resolve host");
  EXPECT_EQ(takeAnswer(answers, out), Read::Incomplete);
}

TEST(WebWireTest, BrokenStreamsAreToldApartFromShortOnes) {
  auto withLength = [](char kind, size_t headerBytes, uint32_t length) {
    std::string s(1, kind);
    s.append(headerBytes, '\0');
    s.append(reinterpret_cast<const char*>(&length), sizeof length);
    return s;
  };
  std::string answerWithBadOutcome;
  putAnswer(answerWithBadOutcome, Answer{1, 200, Outcome::Done, "", "x"});
  answerWithBadOutcome[1 + 8 + 8] = 9;
  struct Case {
    const char* what;
    std::string bytes;
    bool answer;
    Read want;
  } cases[] = {
      {"an unknown command", "X", false, Read::Broken},
      {"a request whose address is longer than any allowed", withLength('G', 8 + 4 + 8, kMaxUrl + 1), false,
       Read::Broken},
      {"a request cut inside its address", withLength('G', 8 + 4 + 8, 10) + "http", false, Read::Incomplete},
      {"an answer that does not start as one", "G", true, Read::Broken},
      {"an answer whose error is longer than any allowed", withLength('A', 8 + 8 + 1, kMaxError + 1), true,
       Read::Broken},
      {"an answer with an outcome that does not exist", answerWithBadOutcome, true, Read::Broken},
      {"an answer cut in its header", "A\1\0", true, Read::Incomplete},
  };
  for (auto& c : cases) {
    std::string buffer = c.bytes;
    Read r;
    if (c.answer) {
      Answer a;
      r = takeAnswer(buffer, a);
    } else {
      Command cmd;
      r = takeCommand(buffer, cmd);
    }
    EXPECT_EQ(r, c.want) << c.what;
    if (r != Read::Frame) {
      EXPECT_EQ(buffer, c.bytes) << c.what << ": nothing is taken from a stream not read whole";
    }
  }
}

}  // namespace
