#pragma once
// Sending a message over SMTP (libcurl). With a user name the connection must be encrypted
// (smtps://, or STARTTLS on smtp://), so credentials never travel in clear; without one,
// STARTTLS is used when the server offers it.
#include <string>
#include <vector>

#include "outside/vekora/mail_settings.h"
#include "platform/report/output_result.h"

namespace vekora {

kerv::report::OutputResult sendSmtp(const MailSettings& settings,
                                    const std::vector<std::string>& recipients,
                                    const std::string& message);

}  // namespace vekora
