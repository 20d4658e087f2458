#include "host/sign_in.h"

#include <fmt/format.h>
#include <sodium.h>

#include <new>
#include <stdexcept>

#include "outside/formats/format_library.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/records.h"
#include "platform/data/errors.h"
#include "platform/data/table.h"
#include "platform/types/date.h"
#include "platform/types/picture.h"
#include "platform/types/textfuncs.h"

namespace kerv::host {

namespace {

constexpr const char* kRefused = "Usuario o clave no válidos";
// The NIT's display form without the check digit, which the company row does not keep:
// "900.123.456". Removing the points gives the NIT back, as the bank files need it.
constexpr const char* kNitPicture = "@P###.###.###P";

void startSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

// A hash no password matches, verified when the user is unknown so that the answer takes as
// long as for a known user.
const std::string& unmatchableHash() {
  static const std::string hash = hashPassword(generatePassword());
  return hash;
}

struct Company {
  std::string name;
  std::string nit;
  kerv::Date closing = 0;
};

bool readCompany(const std::string& code, Company& company) {
  kerv::data::Table<zunel::EMP_Record> emp;
  emp.COMPANIA = code;
  if (emp.get(emp.EMPLLAVE) != kerv::data::kNoError) return false;
  company.name = emp.RAZONSOCIAL.clip();
  company.nit = emp.NIT.clip();
  kerv::data::Table<zunel::VCT_Record> vct;
  vct.COMPANIA = code;
  if (vct.get(vct.VCTLLAVE) == kerv::data::kNoError) company.closing = vct.FCIERRE;
  return true;
}

void becomeUser(const zunel::VKUSR_Record& user, const Company& company) {
  GLO::CIAUSR = user.COMPANIA;
  GLO::EMPRESA = company.name;
  GLO::NIT = kerv::format(company.nit, kNitPicture);
  GLO::USUARIO = user.IDUSUARIO;
  GLO::GRUPO = user.GRUPO;
  GLO::IDSEDE = user.IDSEDE;
  VEK::USUARIO = user.IDUSUARIO;
  VEK::GRUPO = user.GRUPO.view();
  VEK::APLICACION = kApplication;
  VEK::COMPANIA = user.COMPANIA;

  const kerv::Date today = kerv::today();
  GLO::FECHA = today;
  GLO::HORA = kerv::clockTime();
  GLO::ANO = fmt::format("{:04}", kerv::year(today));
  GLO::MES = fmt::format("{:02}", kerv::month(today));
  GLO::ANOCNT = GLO::ANO;
  GLO::FCIERRE = company.closing;
  // Both databases join texts with "||"; the format libraries live where KERV_PATHDLL says,
  // else in the program's own folder of formats.
  GLO::DRIVERPEGAR = "||";
  if (const std::string folder = formats::programFormatFolder(); !folder.empty())
    GLO::PATHDLL = folder;
}

}  // namespace

std::string hashPassword(const std::string& password) {
  startSodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, password.data(), password.size(),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::bad_alloc();
  return hash;
}

bool passwordMatches(const std::string& hash, const std::string& password) {
  startSodium();
  return !hash.empty() &&
         crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string generatePassword() {
  startSodium();
  static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  std::string password;
  for (int i = 0; i < 20; ++i) password += kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
  return password;
}

SignInResult signIn(const std::string& user, const std::string& password) {
  kerv::data::Table<zunel::VKUSR_Record> users;
  // User names are kept in capitals and compare without case, as the suite's do.
  users.IDUSUARIO = kerv::upper(user);
  const int status = user.empty() ? kerv::data::kNotFound : users.get(users.VKUSRLLAVE);
  if (status != kerv::data::kNoError && status != kerv::data::kNotFound)
    return {false, "No se pudo leer la base de datos: " + kerv::data::lastError().driverMessage};
  const bool known = status == kerv::data::kNoError;
  const std::string hash = known ? std::string(users.CLAVE.clip()) : unmatchableHash();
  if (!passwordMatches(hash, password) || !known) return {false, kRefused};

  Company company;
  if (!readCompany(std::string(users.COMPANIA.clip()), company))
    return {false,
            "La compañía " + std::string(users.COMPANIA.clip()) + " del usuario no está definida"};
  becomeUser(users, company);
  return {true, ""};
}

int createUser(const UserRow& user, const std::string& password) {
  kerv::data::Table<zunel::VKUSR_Record> users;
  users.clear();
  users.IDUSUARIO = kerv::upper(user.id);
  users.NOMBRE = user.name;
  users.GRUPO = user.group;
  users.COMPANIA = user.company;
  users.CLAVE = hashPassword(password);
  users.IDSEDE = user.site;
  users.ADMINISTRADOR = user.administrator ? 1 : 0;
  users.SOLOPROPIOS = user.ownDocumentsOnly ? 1 : 0;
  return users.add();
}

}  // namespace kerv::host
