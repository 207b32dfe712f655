#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QString>

namespace murmurine::ui {

// The live readings of a running recording that a panel shows while the user
// speaks: the words recognised so far, the microphone level and the band
// levels. The owner writes them on the main thread as the engine reports them.
class LiveAudioModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("a base of the panel models")
  Q_PROPERTY(QString partialText READ partialText WRITE setPartialText NOTIFY partialTextChanged)
  Q_PROPERTY(float audioLevel READ audioLevel WRITE setAudioLevel NOTIFY audioLevelChanged)
  Q_PROPERTY(QList<float> spectrumData READ spectrumData WRITE setSpectrumData NOTIFY spectrumDataChanged)

 public:
  static constexpr int kBandCount = 24;

  using QObject::QObject;

  QString partialText() const { return partialText_; }
  void setPartialText(const QString& text);
  float audioLevel() const { return audioLevel_; }
  void setAudioLevel(float level);
  QList<float> spectrumData() const { return spectrumData_; }
  void setSpectrumData(const QList<float>& bands);

 signals:
  void partialTextChanged();
  void audioLevelChanged();
  void spectrumDataChanged();

 protected:
  // Empty text, level 0 and 24 zero bands, in that order.
  void resetLiveFields();

 private:
  QString partialText_;
  float audioLevel_ = 0;
  QList<float> spectrumData_ = QList<float>(kBandCount, 0.0f);
};

}  // namespace murmurine::ui
