#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QQuickPaintedItem>

namespace murmurine::pages {

// Paints the icon of an application, found by ApplicationIcons, scaled to the
// item and rounded by 3; `hasIcon` tells views whether there was one.
class AppIconImage : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString applicationId READ applicationId WRITE setApplicationId NOTIFY applicationChanged)
  Q_PROPERTY(QString applicationName READ applicationName WRITE setApplicationName NOTIFY applicationChanged)
  Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY applicationChanged)

 public:
  explicit AppIconImage(QQuickItem* parent = nullptr);

  const QString& applicationId() const { return applicationId_; }
  void setApplicationId(const QString& id);
  const QString& applicationName() const { return applicationName_; }
  void setApplicationName(const QString& name);
  bool hasIcon() const { return !icon_.isNull(); }

  void paint(QPainter* painter) override;

 signals:
  void applicationChanged();

 private:
  void lookUp();

  QString applicationId_;
  QString applicationName_;
  QImage icon_;
};

}  // namespace murmurine::pages
