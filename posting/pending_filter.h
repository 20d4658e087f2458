#pragma once
// What the selection lists of documents pending posting share: the filter's tail for the
// documents a user may see, the third party and imputation of each row, and the help button.
#include <string>
#include <string_view>

namespace kerv::posting {

// " AND A.USUARIO = " and the user, when the user may see only the documents he created;
// blank otherwise.
std::string ownDocumentsClause();

// The filter and the per-user clause joined as the lists' views take them: each without
// trailing blanks, one blank between them, the whole without trailing blanks.
std::string joinFilter(std::string_view filter, std::string_view userClause);

// The third party of a row into the PRO record buffer, cleared when there is none.
void readThirdParty(std::string_view idTercero);
// The company's imputation of a row into the IPF record buffer, cleared when there is none.
void readImputation(std::string_view imputacion);

// A letter or digit typed on a list arrives as its key code (letters upper case).
bool typedCharacter(int keyCode);

// The procedure's help text (the "Ayuda" button).
void showHelp(std::string_view procedureKey);

}  // namespace kerv::posting
