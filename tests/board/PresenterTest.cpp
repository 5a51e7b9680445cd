// The presenter's speech on the generated data set: the talking protocol,
// requests dropped during a line, lines cut by the left button, the line
// names of the rules (each one a speech file of the data set), the help
// by board state, and the subtitles drawn while a line is spoken.
#include "GSI/FullRedraw.h"
#include "GSI/RenderList.h"
#include "GSI/dd/DisplayState.h"
#include "RecordingLog.h"
#include "TurnFixture.h"
#include "board/PresenterHelp.h"
#include "core/DataFile.h"
#include "core/DataPath.h"
#include "core/PortSettings.h"
#include "input/InputDevices.h"
#include "input/InputTestSupport.h"
#include "platform/Clock.h"
#include "sound/SFXFile.h"
#include "sound/SoundSystem.h"
#include "support/SurfaceSupport.h"

#include <set>

namespace test {
namespace {

// Virtual milliseconds per tick. Line lengths are measured by multiplying it with counted ticks,
// so 26 ticks stand for 1040 ms.
constexpr uint32_t kTickMs = 40;

// Runs the presenter without the board's own update: a test calls Speak, then TalkTick moves
// input, clock, speech, sprites and sound on by one step. Results are read from the talking state,
// the figure's sequence and the log, where each accepted request leaves a speech event.
class PresenterTest : public TurnFixture {
protected:
    // The presenter stands on the board.
    void SetUp() override {
        TurnFixture::SetUp();
        // A skip inside the base SetUp only returns from that function, so this one goes on and
        // must not touch a board that may not have been made.
        if (!IsSkipped()) {
            Presenter().Figure().m_visible = true;
        }
    }

    CPresenter& Presenter() { return m_board->m_presenter; }

    // One tick of the presenter alone, the left button as given.
    void TalkTick(bool buttonDown = false) {
        // The button's state is sent on every tick, so a plain TalkTick() also releases a button
        // held before. Input is polled and the clock moved before UpdateSpeech, which therefore
        // sees this tick's press and time.
        SendButton(SDL_BUTTON_LEFT, buttonDown);
        PollInput(1);
        platform::AdvanceVirtualClock(kTickMs);
        Presenter().UpdateSpeech();
        // The sprites are told true on every second tick only, counted by the fixture's own tick
        // counter.
        m_sprites->UpdateAll(++m_ticks % 2 == 0);
        UpdateSounds();
    }

    // The limit of 1000 ticks is 40 s of virtual time, so a line that never ends gives a failed
    // test and not a hang.
    bool TalkUntilIdle(int limit = 1000) {
        for (int i = 0; i < limit && !Presenter().SpeechIdle(); ++i) {
            TalkTick();
        }
        return Presenter().SpeechIdle();
    }

    // Translates the figure's current sequence number into its name, which lets the tests state
    // the order of the animation in words.
    std::string SequenceName() {
        const GSI_CSprite& figure = Presenter().Figure();
        return figure.Animation()->Sequence(figure.Sequence())->name.data();
    }

    // Searches from the back, so the newest speech event is found. At least one must have been
    // logged before the call.
    const LogEvent& LastSpeechEvent() {
        const auto& events = BoardLogEvents();
        const auto found = std::find_if(events.rbegin(), events.rend(),
                                        [](const LogEvent& e) { return e.what == "speech"; });
        EXPECT_NE(found, events.rend());
        return *found;
    }
};

TEST_F(PresenterTest, ALineTalksLoopsWhileItPlaysGoesBackAndEndsIdle) {
    const int32_t chosen = Presenter().Speak(kSpeechRail);
    ASSERT_GE(chosen, 0);
    // Speak answers the chosen variant counted from 0, while file names count from 1: a result of
    // 0 means RAIL_1.
    EXPECT_EQ(Presenter().LastLine(), "RAIL_" + std::to_string(chosen + 1));
    EXPECT_EQ(LastSpeechEvent().text, Presenter().LastLine());
    EXPECT_EQ(Presenter().TalkingState(), kTalkStart);
    EXPECT_FALSE(Presenter().SpeechIdle());

    // (state, sequence) after each tick, repeats folded.
    std::vector<std::pair<int32_t, std::string>> seen;
    // Stops at the first idle tick. The start state never shows up in the list, because the first
    // tick already leaves it for speaking.
    for (int i = 0; i < 1000 && (seen.empty() || seen.back().first != kTalkIdle); ++i) {
        TalkTick();
        const std::pair<int32_t, std::string> now{Presenter().TalkingState(), SequenceName()};
        if (seen.empty() || seen.back() != now) {
            seen.push_back(now);
        }
        if (now.first == kTalkSpeaking) {
            // The spoken line is set only while he talks, whereas the last line keeps its name
            // afterwards; here the two must agree.
            EXPECT_EQ(Presenter().SpokenLine(), Presenter().LastLine());
        }
    }
    // TALK opens the line, LOOP lasts as long as the sound, BACK closes it. DEFAULT appears twice
    // because the done state takes a tick of its own before idle.
    const std::vector<std::pair<int32_t, std::string>> expected{{kTalkSpeaking, "TALK"},
                                                                {kTalkSpeaking, "LOOP"},
                                                                {kTalkClosing, "BACK"},
                                                                {kTalkDone, "DEFAULT"},
                                                                {kTalkIdle, "DEFAULT"}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(Presenter().SpokenLine().empty());
}

// The end of a line must not hang on a figure that is drawn, or a hidden presenter would stay busy
// and drop each later request.
TEST_F(PresenterTest, AHiddenPresenterStillEndsHisLine) {
    Presenter().Figure().m_visible = false;
    ASSERT_GE(Presenter().Speak(kSpeechRail), 0);
    EXPECT_TRUE(TalkUntilIdle());
    EXPECT_FALSE(Presenter().PresenterShown()) << "talking does not show him";
}

TEST_F(PresenterTest, ARequestDuringALineIsDroppedAndTheFirstLinePlaysToItsEnd) {
    ASSERT_GE(Presenter().Speak(kSpeechRail), 0);
    const std::string first = Presenter().LastLine();
    TalkTick();
    const size_t before = BoardLogEvents().size();
    // A dropped request answers -1 and leaves the last request, the last line and the log
    // untouched. A request that has no names also answers -1, but it is logged.
    EXPECT_EQ(Presenter().Speak(kSpeechWelcome), -1);
    EXPECT_EQ(Presenter().LastRequest().kind, kSpeechRail);
    EXPECT_EQ(Presenter().LastLine(), first);
    EXPECT_TRUE(SpeechKindsFrom(before).empty());

    // The rail line is longer than a second; it is spoken all the same.
    int spokenTicks = 1;
    // The count starts at 1 for the tick already made above. More than 1000 ms means at least 26
    // ticks with the first line still spoken.
    while (Presenter().TalkingState() == kTalkSpeaking && spokenTicks < 1000) {
        TalkTick();
        spokenTicks += Presenter().SpokenLine() == first ? 1 : 0;
    }
    EXPECT_GT(spokenTicks * kTickMs, 1000u);
    ASSERT_TRUE(TalkUntilIdle());
    // Nothing was queued: once idle, the next request is the one taken.
    EXPECT_EQ(Presenter().Speak(kSpeechWelcome), 0);
    EXPECT_EQ(Presenter().LastLine(), "I_MM_1");
}

TEST_F(PresenterTest, TheLeftButtonCutsASkippableLineButNotARolloverNameOrTheThanks) {
    const struct {
        int32_t kind;
        int32_t a;
        bool cut;
    } cases[] = {
        {kSpeechRail, 0, true},         {kSpeechWelcome, 0, true},
        {kSpeechWalletOwner, 2, false}, {kSpeechExitSign, 0, false},
        {kSpeechRideName, 4, false},    {kSpeechThanks, 0, false},
        {kSpeechActivityWon, 6, false}, {kSpeechActivityLost, 6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_GE(Presenter().Speak(c.kind, c.a), 0);
        // Two ticks with the button up bring the line into the speaking state first, so what
        // follows is a new press during speech.
        TalkTick();
        TalkTick();
        ASSERT_EQ(Presenter().TalkingState(), kTalkSpeaking);
        TalkTick(true); // the press reaches the older poll at the next tick
        TalkTick(true);
        if (c.cut) {
            EXPECT_TRUE(Presenter().SpeechIdle());
            EXPECT_EQ(SequenceName(), "DEFAULT");
        } else {
            EXPECT_EQ(Presenter().TalkingState(), kTalkSpeaking);
        }
        // Releases the button for two ticks, or the held press would reach into the next case.
        TalkTick();
        TalkTick();
        // Ends the lines that could not be cut; otherwise the next case's request would be
        // dropped. The figure must also be back at step 0.
        Presenter().StopSpeech();
        EXPECT_TRUE(Presenter().SpeechIdle());
        EXPECT_EQ(Presenter().Figure().Step(), 0u);
    }
}

TEST_F(PresenterTest, SquaresWithoutAnAnnouncementGiveNoLineAndLeaveThePresenterIdle) {
    for (const int32_t square : {16, 12}) {
        SCOPED_TRACE(square);
        // The rules give no name for these squares, so nothing starts. The request still reaches
        // the log, with its kind and an empty text.
        EXPECT_EQ(Presenter().Speak(kSpeechSquare, square), -1);
        EXPECT_EQ(Presenter().TalkingState(), kTalkIdle);
        EXPECT_EQ(LastSpeechEvent().a, kSpeechSquare);
        EXPECT_TRUE(LastSpeechEvent().text.empty());
        TalkTick();
        EXPECT_TRUE(Presenter().SpeechIdle());
    }
}

using Names = std::vector<std::string>;

// The rules need no board: a request goes in and its possible file names come out. Arguments left
// out of a case are 0, so {14} means {14, 0, 0, 0}. An empty list means the request has no line.
TEST(SpeechRules, EachKindChoosesFromItsNames) {
    const struct {
        SpeechRequest request;
        Names names;
    } cases[] = {
        // The roll prompt's fifth variant only from the second prompt on.
        {{kSpeechRollPrompt, {kBlue, 1, 0}}, {"D_BL_1", "D_BL_2", "D_BL_3", "D_BL_4"}},
        {{kSpeechRollPrompt, {kBlue, 1, 1}}, {"D_BL_1", "D_BL_2", "D_BL_3", "D_BL_4", "D_BL_5"}},
        {{kSpeechRollPrompt, {kBlue, 0, 3}}, {"D_CO_1", "D_CO_2", "D_CO_3"}},
        // Own lines: the haunted house under BC, the bumper cars under BC..A,
        // the helicopter under HR.
        {{kSpeechOwnBooth, {14}}, {"O_BC_1", "O_BC_2", "O_BC_3"}},
        {{kSpeechOwnBooth, {27}}, {"O_BC_1A", "O_BC_2A", "O_BC_3A"}},
        {{kSpeechOwnBooth, {22}}, {"O_HR_1", "O_HR_2", "O_HR_3"}},
        {{kSpeechBuyBooth, {22}}, {"B_HE_1", "B_HE_2", "B_HE_3"}},
        {{kSpeechRideName, {10}}, {"R_HR_1"}},
        {{kSpeechBoothName, {12}}, {"R_BC_1"}},
        {{kSpeechPayFare, {30, 1}}, {"P_LL_4"}},
        {{kSpeechPayFare, {30, 0}}, {"P_LL_1", "P_LL_2", "P_LL_3"}},
        // Activities by run and level.
        {{kSpeechActivityIntro, {1, 2, 1}}, {"LE3_HH_1", "LE3_HH_2", "LE3_HH_3"}},
        {{kSpeechActivityIntro, {0, 2, 1}}, {"I_RC_1", "I_RC_2", "I_RC_3"}},
        {{kSpeechActivityHelp, {0, 0, 0, 0}}, {"H_RCO_1"}},
        {{kSpeechActivityHelp, {6, 0, 0, 0}}, {"H_FWO_1", "H_FWO_2", "H_FWO_3"}},
        {{kSpeechActivityHelp, {4, 1, 1}}, {"H1_MG_1", "H1_MG_2", "H1_MG_3"}},
        {{kSpeechActivityHelp, {5, 2, 1}}, {"H3_BC_1"}},
        {{kSpeechActivityWon, {3, 1, 1}}, {"W3_HE_1A", "W3_HE_2A", "W3_HE_3A"}},
        {{kSpeechActivityWon, {5, 0, 1}}, {"WM_BC_1", "WM_BC_2", "WM_BC_3"}},
        {{kSpeechActivityLost, {0, 0, 0, 2}}, {"L_RC_2"}},
        {{kSpeechActivityLost, {0, 0, 0, 3}}, {"L_RC_1"}},
        // Square announcements, money, the end.
        {{kSpeechSquare, {5}}, {"YLR_A_1", "YLR_A_2", "YLR_A_3"}},
        {{kSpeechSquare, {16}}, {}},
        {{kSpeechLooseChange, {4}}, {"LC_W_1", "LC_W_2A", "LC_W_3A"}},
        {{kSpeechDoubleFare, {0, 8}}, {"WDPC_4"}},
        {{kSpeechStillToPay, {10}}, {}},
        {{kSpeechPleasePay, {6}}, {"M_WP_1B", "M_WP_2B", "M_WP_3B"}},
        {{kSpeechChanceCard, {13}}, {"C_LU_1"}},
        {{kSpeechChanceCard, {0}}, {}},
        {{kSpeechChanceHelp, {18}}, {"H_CH"}},
        {{kSpeechChanceHelp, {5}}, {}},
        {{kSpeechWalletOwner, {kGreen}}, {"R_GW_1"}},
        {{kSpeechOutOfMoney, {0, 2, kYellow}}, {"EG_YL_1", "EG_YL_2", "EG_YL_3"}},
        {{kSpeechWinner, {1, 2}}, {"EG_W2_1", "EG_W2_2", "EG_W2_3"}},
        {{kSpeechWinner, {0, 1}}, {"EG_CW_1"}},
        {{28, {}}, {}},
        {{52, {}}, {}},
    };
    for (const auto& c : cases) {
        // The names are compared in order as well as in content.
        SCOPED_TRACE(c.request.kind);
        EXPECT_EQ(SpeechCandidates(c.request), c.names);
    }
}

TEST_F(PresenterTest, EveryNameTheRulesCanGiveIsASpeechFileOfTheDataSet) {
    // Wider than any argument the board passes.
    std::set<std::string> names;
    // Tries 33 * 12 * 6 * 6 = 14256 argument sets for each kind, with -1 among them, so the rules
    // must also cope with values below their range. The set keeps each name once, and each file is
    // then looked up once.
    for (int32_t kind = 0; kind < kSpeechKindCount; ++kind) {
        for (int32_t a = -1; a <= 31; ++a) {
            for (int32_t b = -1; b <= 10; ++b) {
                for (int32_t c = -1; c <= 4; ++c) {
                    for (int32_t d = -1; d <= 4; ++d) {
                        for (std::string& name : SpeechCandidates({kind, {a, b, c, d}})) {
                            names.insert(std::move(name));
                        }
                    }
                }
            }
        }
    }
    for (const std::string& name : names) {
        CDataFile file;
        // Looked up in two ways: first as a path under the data folder, then by bare name through
        // the lookup that playing uses, which must answer a path within VOX.
        const bool found = file.Open(ResolveDataPath("VOX\\" + name + ".wav"));
        EXPECT_TRUE(found) << name;
        if (found) { // the game's own lookup finds it among the speech files
            EXPECT_NE(SFXFile::FindFile(name).find("VOX"), std::string::npos) << name;
        }
    }
}

TEST_F(PresenterTest, HelpFollowsTheBoardState) {
    Player& red = AddPlayer(kRed, false);
    AddPlayer(kYellow, true);
    StartBoard(kTurnStart);
    Model().m_currentPlayer = 0;
    // Booth 2 belongs to red, so the booth card help differs between square 2, with {1, 1}, and
    // square 1, with {0, 0}.
    Model().Buy(2, red);
    const struct {
        uint32_t state;
        int32_t step;
        int32_t square;
        SpeechRequest help;
    } cases[] = {
        {kTurnStart, 1, 3, {kSpeechTurnHelp, {kRed, 1}}},
        {kChancePresenter, 0, 1, {kSpeechChanceHelp, {12}}},
        {kChanceCard, 0, 1, {kSpeechChanceHelp, {12}}},
        {kChooseDestination, 1, 3, {kSpeechDestinationHelp, {kRed, 1}}},
        {kPayment, kPaymentPaying, 3, {kSpeechPaymentHelp, {}}},
        {kPayment, kPaymentOpen, 3, {}},
        {kShow, 0, 24, {kSpeechSpecialSquareHelp, {24}}},
        {kTrain, 0, 5, {kSpeechTrainHelp, {1}}},
        {kChooseBooth, 0, 2, {kSpeechBoothCardHelp, {1, 1}}},
        {kChooseBooth, 0, 1, {kSpeechBoothCardHelp, {0, 0}}},
        {kConfirmBooth, 0, 1, {kSpeechBoothCardHelp, {0}}},
        {kPlayAgain, 0, 3, {kSpeechPlayAgain, {}}},
        {kQuitDialog, 0, 3, {kSpeechQuitDialog, {}}},
        {kDieThrow, 0, 3, {}},
        {kMoveToken, 0, 3, {}},
    };
    // The number of the last card drawn, which both chance states must pass on as the help's
    // argument.
    m_board->m_lastCard = 12;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // State, step and square are written directly and no tick follows, since HelpRequest only
        // looks at the board. Cases with empty braces expect a default request, as for a payment
        // that is still opening.
        m_board->m_state = c.state;
        m_board->m_step[c.state] = c.step;
        red.square = c.square;
        const SpeechRequest help = HelpRequest(*m_board);
        EXPECT_EQ(help.kind, c.help.kind);
        EXPECT_EQ(help.arguments, c.help.arguments);
    }
    // The first turn's help and the help after a wrong click.
    m_board->m_state = kTurnStart;
    // The same state and step as the first case; only the flag turns the usual turn help into the
    // first turn's.
    m_board->m_firstTurnHelp = true;
    EXPECT_EQ(HelpRequest(*m_board).kind, kSpeechFirstTurnHelp);
    EXPECT_EQ(HelpRequest(*m_board).arguments[0], 1);
    m_board->m_state = kChooseDestination;
    // The first turn flag is still set here, yet in this state the wrong click decides the line.
    m_board->m_wrongClicks = 1;
    EXPECT_EQ(HelpRequest(*m_board).kind, kSpeechWrongClickHelp);
}

TEST(Subtitles, BadLinesAreIgnoredAndNamesMatchInAnyCase) {
    CSubtitles subtitles;
    // The name and tab come on top of a text that already has the full line length, so the line is
    // 5 bytes too long.
    const std::string longLine = "LONG\t" + std::string(CSubtitles::kMaxLineBytes, 'x');
    // Among the bad lines, C3 28 breaks a two-byte character, as 28 cannot continue it, and C0 AF
    // is a slash written in more bytes than UTF-8 allows. The last line has no line end and must
    // still be read.
    subtitles.Parse("# a comment\tnot a line\n"
                    "RAIL_1\tAll aboard!\r\n"
                    "no tab here\n"
                    "\tno name\n"
                    "EMPTY\t\n"
                    "BAD_UTF8\t\xC3\x28 broken\n"
                    "OVERLONG\t\xC0\xAF\n" +
                    longLine +
                    "\n"
                    "rail_1\tsecond text of a name\n"
                    "CAFE\tcaf\xC3\xA9 \xF0\x9F\x8E\xA0");
    // The carriage return is gone from the text, and the first of two lines with the same name
    // wins, so the later rail_1 line changes nothing.
    EXPECT_EQ(subtitles.Text("rail_1"), u"All aboard!");
    EXPECT_EQ(subtitles.Text("CAFE"), u"caf\u00e9 \U0001F3A0");
    for (const char* name :
         {"#", "no tab here", "", "EMPTY", "BAD_UTF8", "OVERLONG", "LONG", "X"}) {
        EXPECT_TRUE(subtitles.Text(name).empty()) << name;
    }
}

TEST(Subtitles, OnlyTheFirstMebibyteOfAHugeFileIsRead) {
    std::string huge = "FIRST\tshown\n";
    // The filler brings the text exactly to the limit, so the line end and the AFTER line lie just
    // past it. The 12 bytes of the FIRST line stay whole at the front.
    huge.resize(CSubtitles::kMaxFileBytes, '\0'); // binary filler, one long bad line
    huge += "\nAFTER\tnever read\n";
    CSubtitles subtitles;
    subtitles.Parse(huge);
    EXPECT_EQ(subtitles.Text("FIRST"), u"shown");
    EXPECT_TRUE(subtitles.Text("AFTER").empty());
}

// The render callback takes no arguments, so the presenter to draw is passed through this pointer.
// It must be set before the render step.
CPresenter* s_rendered = nullptr;

void RenderSubtitlesOnly() {
    s_rendered->RenderSubtitles();
}

class SubtitleRender : public PresenterTest {
protected:
    // The subtitle switch is global and would carry over into later tests. Doing this here also
    // covers a test that an assertion ended early, and the pointer is cleared before the base
    // takes the board down.
    void TearDown() override {
        g_Subtitles = false;
        s_rendered = nullptr;
        PresenterTest::TearDown();
    }

    // The back surface after a frame that draws only the subtitles.
    std::vector<uint16_t> RenderedBack() {
        s_rendered = &Presenter();
        // Whole surfaces are compared, so a full redraw is asked for; text left from an earlier
        // frame must not count as part of this one.
        g_GSIFullRedrawCount = 4;
        GSI_RenderStep(RenderSubtitlesOnly);
        return ReadPixels(*g_GSIDisplay.back);
    }

    // The frame drawn while the line of kind is spoken.
    std::vector<uint16_t> RenderedWhileSpeaking(int32_t kind) {
        EXPECT_GE(Presenter().Speak(kind), 0);
        // Speak alone only enters the start state. The line counts as spoken, and can show its
        // text, after the first tick.
        TalkTick();
        EXPECT_FALSE(Presenter().SpokenLine().empty());
        return RenderedBack();
    }
};

TEST_F(SubtitleRender, ASpokenLineShowsItsTextOnlyWhenSubtitlesAreOn) {
    // A frame without any speech, the reference for the other frames.
    const std::vector<uint16_t> silent = RenderedBack();
    EXPECT_TRUE(RenderedWhileSpeaking(kSpeechWelcome) == silent) << "subtitles are off by default";
    // Needed before the next request, which would be dropped while this line is still running.
    Presenter().StopSpeech();

    g_Subtitles = true;
    Presenter().Subtitles().Load();
    // I_MM_1 is the name the welcome request gives. If it had no text, the comparison below would
    // fail for the wrong reason.
    EXPECT_FALSE(Presenter().Subtitles().Text("I_MM_1").empty()) << "the data set's text";
    EXPECT_TRUE(RenderedWhileSpeaking(kSpeechWelcome) != silent);
    Presenter().StopSpeech();
    // Subtitles are still on here, so it is the end of the line alone that takes the text away.
    EXPECT_TRUE(RenderedBack() == silent) << "the text goes with the line";
}

TEST_F(SubtitleRender, ALineWithoutTextShowsNothing) {
    g_Subtitles = true;
    // The welcome line is I_MM_1, which this text does not name, so the frame must equal the
    // silent one even with subtitles on.
    Presenter().Subtitles().Parse("RAIL_1\tonly the first rail line has a text\n");
    const std::vector<uint16_t> silent = RenderedBack();
    EXPECT_TRUE(RenderedWhileSpeaking(kSpeechWelcome) == silent);
}

} // namespace
} // namespace test
