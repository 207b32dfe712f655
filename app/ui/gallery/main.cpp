// Shows the gallery of shared controls. With --screenshot FILE it saves one
// frame as PNG and exits (status 1 when no frame could be drawn or saved).
#include <QApplication>
#include <QCommandLineParser>

#include "gallery_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Murmurine"));
  QApplication::setApplicationName(QStringLiteral("Murmurine"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Every shared control of Murmurine, light or dark."));
  parser.addHelpOption();
  const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Show the dark scheme."));
  const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save one frame to FILE and exit."),
                                      QStringLiteral("FILE"));
  parser.addOptions({dark, screenshot});
  parser.process(app);

  using murmurine::ui::ColorScheme;
  murmurine::ui::GalleryWindow gallery;
  if (!gallery.showIn(parser.isSet(dark) ? ColorScheme::Dark : ColorScheme::Light)) return 1;
  if (parser.isSet(screenshot)) return gallery.grab().save(parser.value(screenshot)) ? 0 : 1;
  return QApplication::exec();
}
