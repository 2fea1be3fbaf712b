/*
 * On destruction, a document leaves the template that holds it, if any.
 */
#include "framework/Document.h"

#include "framework/DocTemplate.h"

Document::~Document()
{
    if (m_template)
        m_template->RemoveDocument(this);
}
