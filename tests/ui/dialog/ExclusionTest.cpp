#include "files/UEXmlConfigMan.h"
#include "host/text/Strings.h"
#include "support/DialogTest.h"

using namespace UEDialog;

namespace {

class ExclusionTest : public Testing::DialogTest {
protected:
    ExclusionTest() {
        for (const char* name : {"A", "B", "C", "F"})
            AddDialog(name);
        AddDialog("P", "", SubDialog("Cx") + "," + SubDialog("C"));
    }

    static void OpenAll(std::initializer_list<const char*> names) {
        for (const char* name : names)
            Open(name);
        RunFrames();
    }

    /// The open dialogs, the hidden ones in brackets.
    static std::string State() {
        std::vector<std::string> names;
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
    OpenAll({"B", "C", "A"});
    EXPECT_EQ(State(), "(B) C A");
    EXPECT_TRUE(log.Contains("A hid B, True"));
    Ui()->CloseDialog("A");
    EXPECT_EQ(State(), "(B) C");
    RunFrames();
    EXPECT_EQ(State(), "B C");

    OpenAll({"A", "F"});
    Ui()->CloseDialog("A");
    RunFrames();
    EXPECT_EQ(State(), "(B) (C) F");
    Ui()->HideDialog("C");
    Ui()->CloseDialog("F");
    RunFrames();
    EXPECT_EQ(State(), "B (C)");
}

TEST_F(ExclusionTest, AFullScreenDialogSparesTheUnexcludableAndOneThatMayNotOccupyWaitsItsTurn) {
    AddDialog("N", R"("AllowUIReject": false)");
    UseRules(R"(<ExceptRejectList><Dlg dlgName="A"/> <Dlg dlgName="F" notShowIfOccupied="true"/></ExceptRejectList>)");
    OpenAll({"N", "B", "A", "F"});
    EXPECT_EQ(State(), "N (B) A (F)");
    Ui()->CloseDialog("A");
    RunFrames();
    EXPECT_EQ(State(), "N (B) F");
}

TEST_F(ExclusionTest, WithoutRecoveryOnlyConstantAndMustRecoverDialogsSurvive) {
    UseRules(R"(<ExceptRejectList><Dlg dlgName="A" needRecoverAll="false"/></ExceptRejectList>
        <MustRecoverDlgList><Dlg dlgName="B"/></MustRecoverDlgList>
        <ConstDlgList><Dlg dlgName="F"/></ConstDlgList>)");
    OpenAll({"B", "C", "F", "A"});
    EXPECT_EQ(State(), "(B) (C) F A");
    Ui()->CloseDialog("A");
    RunFrames();
    EXPECT_EQ(State(), "B F");
}

TEST_F(ExclusionTest, APairHidesRefusesAndThenRecoversOrCloses) {
    UseRules(R"(<RejectList><Dlg dlgName="A">
        <RejectInfo dlgName="B"/> <RejectInfo dlgName="C" needRecover="false"/></Dlg></RejectList>)");
    OpenAll({"B", "C", "A"});
    EXPECT_FALSE(Ui()->GetDlgPanel("B")->Show());
    EXPECT_EQ(State(), "(B) (C) A");
    Ui()->HideDialog("A");
    RunFrames();
    EXPECT_EQ(State(), "B (A)");
}

TEST_F(ExclusionTest, ADialogRefusedAsItOpensComesBackWhenItsRivalGoes) {
    UseRules(R"(<RejectList><Dlg dlgName="A"><RejectInfo dlgName="B"/></Dlg></RejectList>)");
    OpenAll({"A", "B"});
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
    EXPECT_EQ(TakeCalls({"B.OnShow", "C.OnShow"}), "C.OnShow B.OnShow");
}

TEST_F(ExclusionTest, SubDialogsAreSparedAndMatchedByTheirExactNames) {
    UseRules(R"(<ExceptRejectList><Dlg dlgName="F"><ExceptRejectInfo dlgName="P/C"/></Dlg></ExceptRejectList>
        <RejectList><Dlg dlgName="A">
            <RejectInfo dlgName="P/Cx"/> <RejectInfo dlgName="P/C"/></Dlg></RejectList>)");
    const Ref<UEDlgPanel> panel = Open("P");
    const Ref<UEDlgChild> c = panel->GetDlgDialog("C");
    const Ref<UEDlgChild> cx = panel->GetDlgDialog("Cx");
    OpenAll({"F"});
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
    Ui()->GetDlgPanel("P")->GetDlgDialog("C")->Hide();
    RunFrames();
    EXPECT_EQ(State(), "P B");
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
    EXPECT_EQ(State(), "");

    OpenAll({"B", "A"});
    Ui()->CloseDialog("A");
    RunFrames();
    EXPECT_EQ(State(), "B");
}

TEST_F(ExclusionTest, AMustRecoverDialogBlockedOnItsWayBackStillComesBack) {
    UseRules(R"(<RejectList><Dlg dlgName="A"><RejectInfo dlgName="B"/></Dlg>
        <Dlg dlgName="C"><RejectInfo dlgName="B" needRecover="false"/></Dlg></RejectList>
        <MustRecoverDlgList><Dlg dlgName="B"/></MustRecoverDlgList>)");
    OpenAll({"B", "A", "C"});
    Ui()->CloseDialog("A");
    RunFrames();
    EXPECT_EQ(State(), "(B) C");
    Ui()->CloseDialog("C");
    RunFrames();
    EXPECT_EQ(State(), "B");
}

TEST_F(ExclusionTest, AMalformedFileLeavesTheManagerWithoutRules) {
    AddContent("Config/UIRejectConf.xml", "<Root><RejectList><Dlg/></RejectList></Root>");
    EXPECT_FALSE(UEXmlConfigMan::Instance()->Init());
    EXPECT_FALSE(Ui()->Init());
    EXPECT_TRUE(log.Contains("rejectConf == null"));
}

} // namespace
