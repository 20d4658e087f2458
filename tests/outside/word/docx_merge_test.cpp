// The document merge over .docx packages: markers found whole or split across runs, in the
// body, tables and headers; the saved package keeps its entries. (LibreOffice reads a merged
// order document in tests/payments.)
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>

#include "outside/word/docx_document.h"
#include "tests/support/docx_template.h"

namespace fs = std::filesystem;
using kerv::test::paragraph;
using kerv::test::writeDocx;

namespace {

class DocxMerge : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kerv-docx-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string file(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

// "&RAZONSOCIAL&" as Word often stores it: three runs of different format, a spelling mark
// between them; "&NIT&" twice in one paragraph; "&VALOR&" in a table cell and in the header.
std::string mergeBody() {
  return "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Señores &amp;RAZON</w:t></w:r>"
         "<w:proofErr w:type=\"spellStart\"/><w:r><w:t>SOCI</w:t></w:r>"
         "<w:proofErr w:type=\"spellEnd\"/><w:r><w:rPr><w:i/></w:rPr><w:t>AL&amp; presente</w:t>"
         "</w:r></w:p>" +
         paragraph("NIT &amp;NIT&amp; (&amp;NIT&amp;)") +
         "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Valor: &amp;VAL</w:t></w:r><w:r><w:t>OR&amp;</w:t>"
         "</w:r></w:p></w:tc></w:tr></w:tbl>" +
         "<w:p><w:r><w:t>&amp;SIN&amp;</w:t><w:tab/><w:t>&amp;NIT</w:t></w:r></w:p>";
}

}  // namespace

TEST_F(DocxMerge, MarkersWholeOrSplitAcrossRunsAreReplaced) {
  writeDocx(file("CHEQUE.DOC"), mergeBody(), "Pago por &amp;VALOR&amp;", true);
  word::DocxDocument document;
  std::string why;
  ASSERT_TRUE(document.open(file("CHEQUE.DOC"), why)) << why;
  EXPECT_EQ(document.replace("&RAZONSOCIAL&", "Ñandú & Cía <S.A.>"), 1);
  EXPECT_EQ(document.replace("&NIT&", "830045612"), 2);
  EXPECT_EQ(document.replace("&VALOR&", "2500000.5"), 2);  // the table cell and the header
  EXPECT_EQ(document.replace("&razonsocial&", "x"), 0);    // the name keeps its case
  ASSERT_TRUE(document.save(file("CHEQUE.DOCbak"), why)) << why;

  word::DocxDocument saved;
  ASSERT_TRUE(saved.open(file("CHEQUE.DOCbak"), why)) << why;
  // A tab stands between "&SIN&" and "&NIT": no marker is found across it.
  EXPECT_EQ(saved.bodyText(),
            "Señores Ñandú & Cía <S.A.> presente\nNIT 830045612 (830045612)\nValor: 2500000.5\n"
            "&SIN& &NIT\n");
  EXPECT_EQ(saved.replace("&VALOR&", ""), 0);  // the header was saved merged too

  // The package keeps every entry and each its compression.
  int error = 0;
  zip_t* archive = zip_open(file("CHEQUE.DOCbak").c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(zip_get_num_entries(archive, 0), 5);
  zip_stat_t st;
  ASSERT_EQ(zip_stat(archive, "word/document.xml", 0, &st), 0);
  EXPECT_EQ(st.comp_method, ZIP_CM_STORE);
  zip_discard(archive);
}

TEST_F(DocxMerge, AFileThatIsNoDocxIsRefused) {
  std::ofstream(file("VIEJO.DOC")) << "{\\rtf1 documento antiguo}";
  word::DocxDocument document;
  std::string why;
  EXPECT_FALSE(document.open(file("VIEJO.DOC"), why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(document.save(file("VIEJO.DOCbak"), why));
  EXPECT_FALSE(fs::exists(file("VIEJO.DOCbak")));
}

// A template is outside input: nesting deeper than any stack, a paragraph of many markers and
// a part too large are read or refused without a crash or a hang; no marker crosses a tab,
// whatever characters it holds.
TEST_F(DocxMerge, HostileTemplatesAreReadOrRefused) {
  constexpr int kDepth = 200000;
  std::string nested;
  for (int i = 0; i < kDepth; ++i) nested += "<w:sdt>";
  nested += "<w:r><w:t>&amp;NIT&amp;</w:t></w:r>";
  for (int i = 0; i < kDepth; ++i) nested += "</w:sdt>";
  std::string many;
  for (int i = 0; i < 20000; ++i)
    many += "<w:r><w:t>&amp;N</w:t></w:r><w:r><w:t>IT&amp;</w:t></w:r>";
  writeDocx(file("HOSTIL.DOC"),
            "<w:p>" + nested + "</w:p><w:p>" + many + "</w:p>" +
                paragraph("&amp;SIN&amp;</w:t><w:tab/><w:t>&amp;NIT"),
            "", false);
  word::DocxDocument document;
  std::string why;
  ASSERT_TRUE(document.open(file("HOSTIL.DOC"), why)) << why;
  EXPECT_EQ(document.replace("&SIN&\x01&NIT", "x"), 0);
  EXPECT_EQ(document.replace("&NIT&", "1"), 20001);
  EXPECT_EQ(document.bodyText(), "1\n" + std::string(20000, '1') + "\n&SIN& &NIT\n");
  ASSERT_TRUE(document.save(file("HOSTIL.DOCbak"), why)) << why;

  writeDocx(file("GRANDE.DOC"), paragraph(std::string(65 << 20, 'a')), "", false);
  EXPECT_FALSE(document.open(file("GRANDE.DOC"), why));
  EXPECT_EQ(why, "word/document.xml: demasiado grande");
}
