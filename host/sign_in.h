#pragma once
// Sign-in, the same for every front end: users are rows of VKUSR with the password kept as an
// Argon2id hash (libsodium's encoded string), never in clear. A user who signs in becomes the
// process's user: the suite's globals take his company, group, site and the day's dates.
#include <string>

namespace kerv::host {

// The application code the rights rows and the rules of user groups are kept under.
inline constexpr const char* kApplication = "KERV";

struct SignInResult {
  bool ok = false;
  std::string message;  // what to tell the user, in Spanish; empty on success
};

// Checks the password against the user's stored hash on the calling thread's connection. On
// success sets GLO::CIAUSR, EMPRESA, NIT, USUARIO, GRUPO, IDSEDE, FECHA, HORA, ANO, MES,
// ANOCNT and FCIERRE, and VEK::USUARIO, GRUPO, APLICACION and COMPANIA. An unknown user and
// a wrong password get the same message and take the same time.
SignInResult signIn(const std::string& user, const std::string& password);

// The password's Argon2id hash as an encoded string (salt and cost inside it); std::bad_alloc
// when the memory the hash needs cannot be had.
std::string hashPassword(const std::string& password);
bool passwordMatches(const std::string& hash, const std::string& password);

// A new random password of 20 letters and digits, for a user nobody chose one for.
std::string generatePassword();

struct UserRow {
  std::string id;
  std::string name;
  std::string group;
  std::string company;
  std::string site;
  bool administrator = false;
  bool ownDocumentsOnly = false;
};

// Adds the user with the password's hash on the calling thread's connection, inside the
// caller's transaction when there is one. Returns the platform's code (0 done, 40 the user
// exists already).
int createUser(const UserRow& user, const std::string& password);

}  // namespace kerv::host
