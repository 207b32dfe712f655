// Links the static QML plugin of the "Murmurine" module into the executable.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(MurmurinePlugin)
