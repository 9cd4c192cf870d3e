#pragma once
#include "zov2_export.h"

#include <QUrl>
#include <QWidget>

namespace KELVOR {

/** A small browser of web sites (the campaign's web site): a view of the web engine, made by
 *  `WebViews` from the library that holds the engine, loaded when first needed. Pages on
 *  the web see nothing of this computer's files. */
class ZOV2_EXPORT SiteView : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void load(const QUrl &p_url) = 0;
    /** The address shown; empty before the first load. */
    virtual QUrl url() const = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void reload() = 0;

Q_SIGNALS:
    void loadFinished(bool p_ok);
};

} // namespace KELVOR
