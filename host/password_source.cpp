/*
 * Gets a password from the first source named: the file, then the environment variable, then the
 * terminal. A named source that fails ends the search with a reason, without trying the next one.
 */
#include "host/password_source.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace kerv::host {

namespace {

std::optional<std::string> fromTerminal(const std::string& user, std::string& why) {
  // With piped input there is nobody to ask, so no line of it is taken as the password.
  if (!::isatty(STDIN_FILENO)) {
    why = "Falta la clave: use --password-file o --password-env, o ejecute en una terminal";
    return std::nullopt;
  }
  // Prompts go to the error stream, keeping redirected output free of them.
  std::cerr << "Clave de " << user << ": " << std::flush;
  termios kept{};
  ::tcgetattr(STDIN_FILENO, &kept);
  termios silent = kept;
  silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &silent);
  std::string password;
  std::getline(std::cin, password);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &kept);
  // With echo off the user's Enter is not shown either.
  std::cerr << "\n";
  return password;
}

}  // namespace

std::optional<std::string> readPassword(const PasswordSource& source, const std::string& user,
                                        std::string& why) {
  if (!source.file.empty()) {
    std::ifstream in(source.file);
    std::string password;
    if (!in || !std::getline(in, password)) {
      why = "No se pudo leer la clave del archivo " + source.file;
      return std::nullopt;
    }
    // getline removes "\n" but leaves the "\r" of a Windows line end.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    return password;
  }
  if (!source.environment.empty()) {
    const char* value = std::getenv(source.environment.c_str());
    if (!value) {
      why = "La variable de entorno " + source.environment + " no está definida";
      return std::nullopt;
    }
    return std::string(value);
  }
  return fromTerminal(user, why);
}

}  // namespace kerv::host
