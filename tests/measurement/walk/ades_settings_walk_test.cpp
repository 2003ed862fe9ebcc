// What ADES.PSV and the NET line need from the settings, asked or named at Accept: the code
// of a text catalogue, the telescope's design and aperture. The other report files take the
// observation in every case; ADES.PSV only when it can be valid (the fixture checks it).
#include <optional>
#include <string>
#include <vector>

#include "measurement_walk_fixture.h"
#include "platform/screen/keys.h"

namespace qv {
namespace {

class AdesSettingsWalkTest : public MeasurementWalkTest {
 protected:
  // The own text catalogue chosen once the program runs, as Options > Star Catalogue leaves it.
  void ChooseTextCatalogue() {
    Later([] { InitData.StarCatalog = "/obs/FIELD.CAT"; });
  }
  // The line of `file` that starts with `start`, or nothing.
  static std::optional<std::string> LineStarting(const std::string& file, const std::string& start) {
    for (const std::string& line : Lines(file))
      if (line.rfind(start, 0) == 0) return line;
    return std::nullopt;
  }
};

TEST_F(AdesSettingsWalkTest, TheTextCataloguesCodeIsAskedAtTheFirstAcceptAndKept) {
  ChooseTextCatalogue();
  LoadField();
  MeasureAll(false);
  Enter();  // Accept
  Later([this] { EXPECT_TRUE(Shows("FIELD.CAT by the centre's code")) << Screen(); });
  Type("Gaia|3");  // not a code: asked again
  Enter();
  ExpectBox("A catalogue code is 1 to 8 letters,");
  Later([this] { EXPECT_TRUE(Shows("Catalogue Code")) << Screen(); });
  for (int i = 0; i < 6; ++i) Key(CharacterKey('\b'));
  Type("Gaia3");
  Enter();
  NameTheObject();
  // The second observation needs no question: the code is known now.
  MeasureAll(true);
  Enter();
  NameTheObject();
  ExpectBox("is already in the report files.", TypedKey('y'));
  Key(AltLetterKey('X'));
  RunQuelvara({});
  EXPECT_EQ(LineStarting("CREPORT.TXT", "NET "), "NET Gaia-DR3");
  const testing::AdesPsvCheck ades = testing::CheckAdesPsvFile("ADES.PSV");
  ASSERT_EQ(ades.rows.size(), 2u);
  EXPECT_EQ(ades.rows[0].at("astCat"), "Gaia3");
  EXPECT_EQ(ades.rows[1].at("photCat"), "Gaia3");
  EXPECT_EQ(ReadWholeFile(kReportSettingsFileName), "EMail=\r\nTextCatalogCode=Gaia3\r\n");
}

// Cancelled, the question leaves the catalogue unnamed: the four files take the observation
// (NET ???), ADES.PSV is not written and a box names the missing setting.
TEST_F(AdesSettingsWalkTest, WithoutTheCodeTheAdesFileIsLeftUnwrittenAndTheBoxSaysWhy) {
  ChooseTextCatalogue();
  LoadField();
  MeasureAll(false);
  Enter();
  Later([this] { EXPECT_TRUE(Shows("Catalogue Code")) << Screen(); });
  Key(CharacterKey('\x1b'));
  NameTheObject();
  ExpectBox("the code of the text catalogue, e.g. Gaia3 (Options > User)");
  Key(AltLetterKey('X'));
  RunQuelvara({});
  EXPECT_EQ(LineStarting("CREPORT.TXT", "NET "), "NET ???");
  EXPECT_EQ(Lines("CREPORT.TXT").back().substr(0, 12), "     QV0001 ");
  EXPECT_FALSE(Lines("QUELVARA.LOG").empty());
  EXPECT_FALSE(FileExists("ADES.PSV"));
}

// The settings of a program that never knew ADES: a telescope named without its facts.
TEST_F(AdesSettingsWalkTest, ATelescopeWithoutDesignAndApertureIsNamedAndTheFileLeftUnwritten) {
  InitData.Scope = "my old scope";
  WriteSettings();
  LoadField();
  MeasureAll(false);
  Enter();
  NameTheObject();
  Later([this] {
    EXPECT_TRUE(Shows("ADES.PSV not written: it needs")) << Screen();
    EXPECT_TRUE(Shows("the telescope's design, e.g. Reflector (Options > Observatory)")) << Screen();
    EXPECT_TRUE(Shows("the telescope's aperture, e.g. 0.35-m (Options > Observatory)")) << Screen();
  });
  Enter();
  Key(AltLetterKey('X'));
  RunQuelvara({});
  EXPECT_EQ(LineStarting("CREPORT.TXT", "NET "), "NET GSC-1.1");
  EXPECT_EQ(Lines("CREPORT.TXT").back().substr(0, 12), "     QV0001 ");
  EXPECT_FALSE(FileExists("ADES.PSV"));
}

}  // namespace
}  // namespace qv
