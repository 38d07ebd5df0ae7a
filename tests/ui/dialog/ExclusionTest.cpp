/*
 * Exercises the rules that decide which dialogs may be on screen together, from the XML rules file
 * through to the dialogs that end up shown. A test loads rules with UseRules, opens dialogs in a
 * chosen order and compares the State string before and after a rival goes. The order of opening
 * matters, because a later dialog may hide earlier ones or be refused by them. Dialogs come back
 * only in a later frame, so frames are run between closing a rival and checking who returned. The
 * last two tests check the parsed tables and the refusal of malformed files.
 */
#include "files/UEXmlConfigMan.h"
#include "host/asset/TextAsset.h"
#include "host/text/Strings.h"
#include "support/DialogTest.h"
#include "ui/dialog/reject/UIRejectConf.h"

using namespace UEDialog;

namespace {

class ExclusionTest : public Testing::DialogTest {
protected:
    // The dialogs are only registered here; a test opens the ones it needs. P carries two
    // sub-dialogs, and Cx is declared before C so that a match by prefix instead of by whole name
    // would pick the wrong one.
    ExclusionTest() {
        for (const char* name : {"A", "B", "C", "F"})
            AddDialog(name);
        AddDialog("P", "", SubDialog("Cx") + "," + SubDialog("C"));
    }

    // Frames run once, after the last dialog is asked for, so the rules are judged with all of
    // them requested. The list order is the opening order.
    static void OpenAll(std::initializer_list<const char*> names) {
        for (const char* name : names)
            Open(name);
        RunFrames();
    }

    /// The open dialogs, the hidden ones in brackets.
    static std::string State() {
        std::vector<std::string> names;
        // The names come in the order of opening, which the expected strings rely on. A closed
        // dialog drops out of the list altogether, so "(B)" means hidden but still existing, while
        // a missing B means closed.
        for (const std::string& name : Ui()->GetAllExistDialogNames())
            names.push_back(Ui()->GetDlgPanel(name)->IsShowInHierarchy(false) ? name : "(" + name + ")");
        return Text::Join(names, " ");
    }
};

TEST_F(ExclusionTest, AFullScreenDialogHidesTheOthersUntilTheLateTickAfterItGoes) {
    UseRules(R"(<!-- A comment is no entry. -->
        <Debug ShowDebug="true" AddRejectMsg="{0} hid {1}, {2}"/>
        <ExceptRejectList>
            <Dlg dlgName="A"> <ExceptRejectInfo dlgName="C"/> </Dlg>
            <Dlg dlgName="F"/>
        </ExceptRejectList>)");
    // A spares C through its ExceptRejectInfo entry but not B, so only B is hidden. The log line
    // fills AddRejectMsg with A, B and True.
    OpenAll({"B", "C", "A"});
    EXPECT_EQ(State(), "(B) C A");
    EXPECT_TRUE(log.Contains("A hid B, True"));
    Ui()->CloseDialog("A");
    // Closing A does not bring B back within the same call. B is still bracketed here and returns
    // only once frames have run.
    EXPECT_EQ(State(), "(B) C");
    RunFrames();
    EXPECT_EQ(State(), "B C");

    // A full-screen dialog that is asked for shows over another.
    OpenAll({"A", "F"});
    EXPECT_EQ(State(), "(B) (C) (A) F");
    // A is closed while it is itself hidden by F. F still covers B and C, so nothing returns.
    Ui()->CloseDialog("A");
    RunFrames();
    EXPECT_EQ(State(), "(B) (C) F");
    // Hiding C by request while F already hides it cancels its return: when F goes, B comes back
    // and C stays in brackets.
    Ui()->HideDialog("C");
    Ui()->CloseDialog("F");
    RunFrames();
    EXPECT_EQ(State(), "B (C)");
}

TEST_F(ExclusionTest, AFullScreenDialogSparesTheUnexcludableAndOneThatMayNotOccupyWaitsItsTurn) {
    AddDialog("N", R"("AllowUIReject": false)");
    UseRules(R"(<ExceptRejectList><Dlg dlgName="A"/> <Dlg dlgName="F" notShowIfOccupied="true"/></ExceptRejectList>)");
    // N opts out through AllowUIReject, so A hides only B. F is marked notShowIfOccupied and
    // therefore stays hidden while A is up.
    OpenAll({"N", "B", "A", "F"});
    EXPECT_EQ(State(), "N (B) A (F)");
    Ui()->CloseDialog("A");
    RunFrames();
    // F takes its turn when A goes, and as a full-screen dialog without exceptions it keeps B
    // hidden in its place.
    EXPECT_EQ(State(), "N (B) F");
}

TEST_F(ExclusionTest, WithoutRecoveryOnlyConstantAndMustRecoverDialogsSurvive) {
    UseRules(R"(<ExceptRejectList><Dlg dlgName="A" needRecoverAll="false"/></ExceptRejectList>
        <MustRecoverDlgList><Dlg dlgName="B"/></MustRecoverDlgList>
        <ConstDlgList><Dlg dlgName="F"/></ConstDlgList>)");
    // F is constant and is never hidden. B and C both are, and they differ only in what happens
    // once A has gone.
    OpenAll({"B", "C", "F", "A"});
    EXPECT_EQ(State(), "(B) (C) F A");
    Ui()->CloseDialog("A");
    RunFrames();
    // With needRecoverAll off, C is closed and leaves the list, while B is on the must-recover
    // list and is shown again.
    EXPECT_EQ(State(), "B F");
}

TEST_F(ExclusionTest, APairHidesRefusesAndThenRecoversOrCloses) {
    UseRules(R"(<RejectList><Dlg dlgName="A">
        <RejectInfo dlgName="B"/> <RejectInfo dlgName="C" needRecover="false"/></Dlg></RejectList>)");
    OpenAll({"B", "C", "A"});
    // The pair rule works in both directions: A hid B when it opened, and B's own Show is refused
    // for as long as A is shown.
    EXPECT_FALSE(Ui()->GetDlgPanel("B")->Show());
    EXPECT_EQ(State(), "(B) (C) A");
    // Hiding A is enough to release the pair; it need not be closed. B returns, and C is closed
    // because its rule has needRecover off.
    Ui()->HideDialog("A");
    RunFrames();
    EXPECT_EQ(State(), "B (A)");
}

TEST_F(ExclusionTest, ARefusedShowIsToldOnlyWhenAskedForAndAClosedSubDialogIsAskedNothingMore) {
    AddDialog("Q", "", R"({"name": "Later", "active": false, "components": [{"class": "DlgChildSetting"}]})");
    UseRules(
        R"(<RejectList><Dlg dlgName="A"><RejectInfo dlgName="B"/> <RejectInfo dlgName="Q/Later"/></Dlg></RejectList>)");
    OpenAll({"B", "Q", "A"});
    const Ref<UEDlgPanel> b = Ui()->GetDlgPanel("B");
    // Discards the calls recorded while opening, so that the checks below see only what Recover
    // and Show cause.
    TakeCalls();
    EXPECT_FALSE(b->Recover());
    EXPECT_EQ(TakeCalls({"B.OnIsShowChanged"}), "") << "a refused recovery";
    // A refused Show reports to the script, unlike the refused Recover above it, because here the
    // caller asked for the dialog.
    EXPECT_FALSE(b->Show());
    EXPECT_EQ(TakeCalls({"B.OnIsShowChanged"}), "B.OnIsShowChanged(false,true)");

    // A closed sub-dialog that was never shown is not initialised by a refusal, even with a table given to it again.
    const Ref<UEDlgChild> later = Ui()->GetDlgPanel("Q")->GetDlgDialog("Later");
    later->Close();
    Lua("Later.control:SetLuaTable(Later)");
    TakeCalls();
    EXPECT_FALSE(later->Show());
    EXPECT_EQ(TakeCalls({"Later.OnHide", "Later.OnInit"}), "");
}

TEST_F(ExclusionTest, ADialogRefusedAsItOpensComesBackWhenItsRivalGoes) {
    UseRules(R"(<RejectList><Dlg dlgName="A"><RejectInfo dlgName="B"/></Dlg></RejectList>)");
    OpenAll({"A", "B"});
    // B exists but is hidden from the start. The refusal is remembered like a hiding, which is why
    // closing A is enough to show it.
    EXPECT_EQ(State(), "A (B)");
    Ui()->CloseDialog("A");
    RunFrames();
    EXPECT_EQ(State(), "B");
}

TEST_F(ExclusionTest, TheLastDialogHiddenIsTheFirstToComeBack) {
    UseRules(R"(<RejectList><Dlg dlgName="A"><RejectInfo dlgName="B"/> <RejectInfo dlgName="C"/></Dlg></RejectList>)");
    OpenAll({"B", "C", "A"});
    EXPECT_EQ(State(), "(B) (C) A");
    TakeCalls();
    Ui()->CloseDialog("A");
    RunFrames();
    // B was hidden before C, and they return in reverse order.
    EXPECT_EQ(TakeCalls({"B.OnShow", "C.OnShow"}), "C.OnShow B.OnShow");
}

TEST_F(ExclusionTest, ADialogOutsideTheRulesHidesNoneAndBringsNoneBack) {
    AddDialog("Bag");
    AddDialog("Rival", R"("AllowUIReject": false)");
    UseRules(R"(<RejectList><Dlg dlgName="Rival"><RejectInfo dlgName="Bag"/></Dlg></RejectList>)");
    const Ref<UEDlgPanel> bag = Open("Bag");
    // Rival has a rule against Bag but does not take part in the rules while AllowUIReject is
    // false, so both stay shown.
    const Ref<UEDlgPanel> rival = Open("Rival");
    RunFrames();
    EXPECT_TRUE(bag->IsShow());

    // Taken out of the rules after it has hidden its rival, it brings it back no more.
    rival->Hide();
    rival->AllowUIReject(true);
    rival->Show();
    RunFrames();
    // This must hold for the rest to mean anything: with Rival back under the rules, showing it
    // hides Bag. Rival then leaves the rules before it is hidden, and Bag is not brought back.
    ASSERT_FALSE(bag->IsShow());
    rival->AllowUIReject(false);
    rival->Hide();
    RunFrames(2);
    EXPECT_FALSE(bag->IsShow());
}

TEST_F(ExclusionTest, SubDialogsAreSparedAndMatchedByTheirExactNames) {
    UseRules(R"(<ExceptRejectList><Dlg dlgName="F"><ExceptRejectInfo dlgName="P/C"/></Dlg></ExceptRejectList>
        <RejectList><Dlg dlgName="A">
            <RejectInfo dlgName="P/Cx"/> <RejectInfo dlgName="P/C"/></Dlg></RejectList>)");
    const Ref<UEDlgPanel> panel = Open("P");
    const Ref<UEDlgChild> c = panel->GetDlgDialog("C");
    const Ref<UEDlgChild> cx = panel->GetDlgDialog("Cx");
    OpenAll({"F"});
    // Naming P/C spares that sub-dialog and keeps its panel up, while Cx is hidden although its
    // name starts with C.
    EXPECT_TRUE(panel->IsShow() && c->IsShow() && !cx->IsShow());
    Ui()->CloseDialog("F");
    RunFrames();

    OpenAll({"A"});
    EXPECT_FALSE(c->Show());
    Ui()->CloseDialog("A");
    RunFrames();
    EXPECT_TRUE(c->IsShow() && cx->IsShow());
}

TEST_F(ExclusionTest, AHiddenSubDialogIsNoLongerInTheWay) {
    UseRules(R"(<RejectList><Dlg dlgName="P/C"><RejectInfo dlgName="B"/></Dlg></RejectList>)");
    OpenAll({"P", "B"});
    EXPECT_EQ(State(), "P (B)");
    // Hiding only the sub-dialog lifts its rule against B; the panel P can stay open.
    Ui()->GetDlgPanel("P")->GetDlgDialog("C")->Hide();
    RunFrames();
    EXPECT_EQ(State(), "P B");
}

TEST_F(ExclusionTest, ARuleWithAFullPathNamesThePanelAndTheLastPart) {
    UseRules(R"(<RejectList><Dlg dlgName="P/Extra/C"><RejectInfo dlgName="B"/></Dlg></RejectList>)");
    OpenAll({"P", "B"});
    // P/Extra/C is reduced to P/C, which is why the sub-dialog C of P holds B back. The shortening
    // is logged.
    EXPECT_EQ(State(), "P (B)");
    EXPECT_TRUE(log.Contains("not full path : P/Extra/C"));
}

TEST_F(ExclusionTest, ThePairRulesStillHoldForTheSubDialogsOfAPanelThatAFullScreenDialogSpares) {
    UseRules(R"(<ExceptRejectList><Dlg dlgName="F">
            <ExceptRejectInfo dlgName="P"/> <ExceptRejectInfo dlgName="A"/></Dlg></ExceptRejectList>
        <RejectList><Dlg dlgName="A"><RejectInfo dlgName="P/C"/></Dlg></RejectList>)");
    OpenAll({"F", "A", "P"});
    const Ref<UEDlgPanel> panel = Ui()->GetDlgPanel("P");
    const Ref<UEDlgChild> c = panel->GetDlgDialog("C");
    EXPECT_EQ(State(), "F A P");
    c->Hide();
    // F spares P and with it both sub-dialogs, but A still has a pair rule against P/C. C is
    // therefore refused, while Cx is shown.
    EXPECT_FALSE(c->Show());
    EXPECT_TRUE(panel->GetDlgDialog("Cx")->Show());
}

TEST_F(ExclusionTest, ARefusedRecoveryLeavesThePairsRuleAsItWas) {
    UseRules(R"(<RejectList><Dlg dlgName="A"><RejectInfo dlgName="B"/></Dlg>
        <Dlg dlgName="C"><RejectInfo dlgName="B" needRecover="false"/></Dlg></RejectList>)");
    OpenAll({"B", "A", "C"});
    Ui()->CloseDialog("A");
    RunFrames();
    Ui()->CloseDialog("C");
    RunFrames();
    // B was blocked by C when A went. C's rule has needRecover off, so B is closed when C goes,
    // and nothing is left.
    EXPECT_EQ(State(), "");

    OpenAll({"B", "A"});
    Ui()->CloseDialog("A");
    RunFrames();
    // The same A and B pair recovers as usual afterwards, so the earlier refusal did not alter the
    // recovery flag of A's rule.
    EXPECT_EQ(State(), "B");
}

TEST_F(ExclusionTest, AMustRecoverDialogBlockedOnItsWayBackStillComesBack) {
    UseRules(R"(<RejectList><Dlg dlgName="A"><RejectInfo dlgName="B"/></Dlg>
        <Dlg dlgName="C"><RejectInfo dlgName="B" needRecover="false"/></Dlg></RejectList>
        <MustRecoverDlgList><Dlg dlgName="B"/></MustRecoverDlgList>)");
    OpenAll({"B", "A", "C"});
    TakeCalls();
    Ui()->CloseDialog("A");
    RunFrames();
    // C still stands against B, so B waits hidden. Being on the must-recover list, it returns
    // after C even though C's rule would close it.
    EXPECT_EQ(State(), "(B) C");
    EXPECT_EQ(TakeCalls({"B.OnIsShowChanged"}), "") << "a refused recovery tells the script nothing";
    Ui()->CloseDialog("C");
    RunFrames();
    EXPECT_EQ(State(), "B");
}

TEST_F(ExclusionTest, TheRulesFileIsReadAsWrittenWithTheFirstOfEachSectionAndEachName) {
    // The ConstDlgList nested in Debug comes first in the document and is the one used, so K
    // counts and Ignored does not. The repeated G, F and R entries, the three-part name and the
    // value "yes" each provoke one log line.
    UseRules(R"(<Debug AddRejectMsg="1" CannotRecoverMsg="2" ForceRecoverMsg="3" SucceedToRecoverMsg="4"
            RemoveRecoverMsg="5" RejectBeginMsg="6" RecoverBeginMsg="7" RecoverHideDlgMsg="8" RecoverCloseDlgMsg="9">
            <ConstDlgList><Dlg dlgName="K"/></ConstDlgList>
        </Debug>
        <ConstDlgList><Dlg dlgName="Ignored"/></ConstDlgList>
        <CustomGroupList>
            <Group groupName="G"> <ExceptRejectInfo dlgName="A"/> </Group>
            <Group groupName="G"> <ExceptRejectInfo dlgName="B"/> </Group>
        </CustomGroupList>
        <ExceptRejectList>
            <Dlg dlgName="F"> <CustomGroupInfo groupName="G"/> <CustomGroupInfo groupName=""/> </Dlg>
            <Dlg dlgName="F" needRecoverAll="false" notShowIfOccupied="true"> <ExceptRejectInfo dlgName="X"/> </Dlg>
            <Dlg dlgName="E" needRecoverAll="false"/>
            <Dlg dlgName="P/C/D" needRecoverAll="yes"/>
        </ExceptRejectList>
        <RejectList>
            <Dlg dlgName="R"> <RejectInfo dlgName="P/C"/> </Dlg>
            <Dlg dlgName="R"> <RejectInfo dlgName="C" needRecover="false"/> </Dlg>
        </RejectList>)");
    const Ref<UIRejectConf> rules =
        UEXmlConfigMan::Instance()->GetConfig<UIRejectConf>(UEXmlConfigMan::ConfigType::UIRejectConf);
    ASSERT_TRUE(rules);
    EXPECT_FALSE(rules->ShowDebug);
    const List<std::string> formats = {
        *rules->DebugMsgAddReject,        *rules->DebugMsgCannotRecover,  *rules->DebugMsgForceRecover,
        *rules->DebugMsgSucceedToRecover, *rules->DebugRemoveRecoverMsg,  *rules->DebugRejectBeginMsg,
        *rules->DebugRecoverBeginMsg,     *rules->DebugRecoverHideDlgMsg, *rules->DebugRecoverCloseDlgMsg};
    EXPECT_EQ(formats, (List<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));

    EXPECT_EQ(rules->ExceptRejectDic.Keys(), (List<std::string>{"F", "E", "P/C/D"}));
    // K comes from the constant list and A from the first group G. Neither B from the second G nor
    // X from the second F is added.
    EXPECT_EQ(rules->ExceptRejectDic["F"], (List<std::string>{"K", "A"}));
    // The second F entry does not change the recovery flag, which stays true, yet its
    // notShowIfOccupied does take effect below. An unreadable flag such as "yes" also leaves true.
    EXPECT_EQ(rules->ExceptRecoverDic["F"], true);
    EXPECT_EQ(rules->ExceptRecoverDic["E"], false);
    EXPECT_EQ(rules->ExceptRecoverDic["P/C/D"], true);
    EXPECT_TRUE(rules->NotShowIfOccupied("F"));
    EXPECT_FALSE(rules->NotShowIfOccupied("E"));

    ASSERT_EQ(rules->RejectDic["R"].Count(), 1);
    EXPECT_EQ(rules->RejectDic["R"][0].rejectedDlgName, "P/C");
    // The reverse table lists R under C, although the forward table holds only P/C for R.
    EXPECT_EQ(rules->RejectReverseDic["C"], List<std::string>{"R"});
    for (const char* line : {"CustomGroupList already contains key : G", "ExceptRejectDic already contains key : F",
                             "RejectDic already contains key : R", "not full path : P/C/D", "not full path",
                             "load bool value(needRecoverAll) error : yes"})
        EXPECT_EQ(log.Count(line), 1) << line;
}

TEST_F(ExclusionTest, AMalformedFileLeavesTheManagerWithoutRules) {
    // The Dlg entry has no dlgName. That one fault fails the whole configuration, and the dialog
    // manager then refuses to start for want of rules.
    AddContent("Config/UIRejectConf.xml", "<Root><RejectList><Dlg/></RejectList></Root>");
    EXPECT_FALSE(UEXmlConfigMan::Instance()->Init());
    EXPECT_FALSE(Ui()->Init());
    EXPECT_TRUE(log.Contains("rejectConf == null"));

    for (const std::string file : {"<Other/>", "<Root><ConstDlgList>text</ConstDlgList></Root>",
                                   "<Root><ConstDlgList><![CDATA[Bag]]></ConstDlgList></Root>",
                                   "<Root><CustomGroupList><Group/></CustomGroupList></Root>"}) {
        // Names the file under test in any failure message, since every pass makes the same check.
        SCOPED_TRACE(file);
        EXPECT_FALSE(New<UIRejectConf>()->LoadData(New<TextAsset>(Bytes(file.begin(), file.end()))));
    }
}

} // namespace
