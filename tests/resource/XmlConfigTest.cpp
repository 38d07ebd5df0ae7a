/*
 * Runs the XML config manager's Init against bundles with good, bad and absent exclusion rules.
 * The fixture lists the bundle once; StartWith then rewrites or removes its file, resets the root
 * and starts it again, so that the next Init reads the new content. Rules() asks the manager
 * afresh at each call, as the answer changes from one Init to the next.
 */
#include "ResourceTest.h"

#include "files/UEXmlConfigMan.h"
#include "ui/dialog/reject/UIRejectConf.h"

namespace RUDavado {
namespace {

using ConfigType = UEXmlConfigMan::ConfigType;
constexpr char kRules[] = "Config/UIRejectConf.xml";
constexpr char kTexts[] = "Config/Language/xmlconf_text.txt";

class XmlConfigs : public BundleModeTest {
protected:
    XmlConfigs() { ListBundle("config", {{kRules, ""}, {kTexts, ""}}); }

    /// Starts a new root whose bundle holds these exclusion rules, or none.
    bool StartWith(const std::optional<std::string>& rules) {
        // The call is made for the path it returns: the empty file is then overwritten with a real
        // bundle, or removed, which leaves a bundle that is listed but missing.
        const std::string file = folders.WritePackaged("config", "");
        if (rules)
            Testing::WriteBundle(file, {{kRules, *rules}, {kTexts, "title=Bag\n"}});
        else
            std::filesystem::remove(file);
        RUDavadoRoot::Reset();
        return Start();
    }
    static Ref<UEDialog::UIRejectConf> Rules() {
        return UEXmlConfigMan::Instance()->GetConfig<UEDialog::UIRejectConf>(ConfigType::UIRejectConf);
    }
};

TEST_F(XmlConfigs, TheExclusionRulesLoadThroughTheBundlesAgainAndAgain) {
    ASSERT_TRUE(StartWith("<Root><MustRecoverDlgList><Dlg dlgName='Bag'/></MustRecoverDlgList></Root>"));
    log.Clear();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(UEXmlConfigMan::Instance()->Init()) << round;
        ASSERT_TRUE(Rules());
        EXPECT_EQ(log.Errors(), "");
        // In the second round the manager already holds these rules, so an Init that added to them
        // would give "Bag" twice.
        EXPECT_EQ(Rules()->MustRecoverDlgs, List<std::string>{"Bag"});
        // Released with its record, not only its reference.
        EXPECT_EQ(References(kRules), -1) << round;
        EXPECT_EQ(UEXmlConfigMan::Instance()->GetConfigText("title"), "Bag");
        EXPECT_EQ(UEXmlConfigMan::Instance()->GetConfigText("absent"), std::nullopt);
    }
}

TEST_F(XmlConfigs, BadOrMissingRulesFailAndKeepNoReference) {
    for (const std::optional<std::string>& rules :
         {std::optional<std::string>("<Root><MustRecoverDlgList>"), std::optional<std::string>("<Other/>"),
          std::optional<std::string>("<Root><ConstDlgList>text</ConstDlgList></Root>"), std::optional<std::string>()}) {
        SCOPED_TRACE(rules.value_or("(none)"));
        // Valid rules are loaded first, so that any left over from them would show in the checks
        // after the failing Init.
        ASSERT_TRUE(StartWith("<Root/>"));
        ASSERT_TRUE(UEXmlConfigMan::Instance()->Init());
        ASSERT_TRUE(Rules());

        ASSERT_TRUE(StartWith(rules));
        log.Clear();
        EXPECT_FALSE(UEXmlConfigMan::Instance()->Init());
        EXPECT_TRUE(log.Contains("Load xml config error : UIRejectConf"));
        EXPECT_FALSE(Rules());
        EXPECT_LE(References(kRules), 0);
    }
}

} // namespace
} // namespace RUDavado
