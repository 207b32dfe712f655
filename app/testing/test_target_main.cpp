// Another application for the desktop tests: a window with a text field that
// takes the focus, in one of three modes:
//   paste     an empty field; each change of its text is printed as "text:<text>"
//   select    the field holds "alpha beta gamma" with "beta gamma" selected;
//             a password field beside it holds "hunter2"
//   password  the password field holds "hunter2", all selected, with the focus
// Once its window is active it prints "ready <window id> <x> <y>", the point
// being the middle of the first word of the focused field on the screen.
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("TestTarget"));
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("paste");
  QTextStream out(stdout);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Test target"));
  auto* layout = new QHBoxLayout(&window);
  auto* field = new QLineEdit;
  auto* password = new QLineEdit;
  password->setEchoMode(QLineEdit::Password);
  layout->addWidget(field);
  layout->addWidget(password);
  QLineEdit* focused = field;
  if (mode == QLatin1String("select")) {
    field->setText(QStringLiteral("alpha beta gamma"));
    field->setSelection(6, 10);
    password->setText(QStringLiteral("hunter2"));
  } else if (mode == QLatin1String("password")) {
    password->setText(QStringLiteral("hunter2"));
    password->selectAll();
    focused = password;
  }
  QObject::connect(field, &QLineEdit::textChanged, [&](const QString& text) { out << "text:" << text << Qt::endl; });
  window.resize(500, 80);
  window.move(100, 100);
  window.show();
  window.activateWindow();
  focused->setFocus();

  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!window.isActiveWindow() || !focused->hasFocus()) return;
    poll.stop();
    const QPoint word = focused->mapToGlobal(QPoint(12, focused->height() / 2));
    out << "ready " << window.winId() << ' ' << word.x() << ' ' << word.y() << Qt::endl;
  });
  poll.start(20);
  return app.exec();
}
