#pragma once

class QCoreApplication;

namespace vellicor {

// Qt's own texts (message-box buttons, file dialogs) in Simplified Chinese, from Qt's
// translation folder. False when the translations are not installed; Qt's English stays then.
bool installQtTranslations(QCoreApplication& app);

} // namespace vellicor
