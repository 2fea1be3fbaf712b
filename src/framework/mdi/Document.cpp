/*
 * Takes a dying document off its template's list, unless the template went first and cleared the
 * pointer.
 */
#include "framework/mdi/Document.h"

#include "framework/mdi/DocTemplate.h"

Document::~Document()
{
    if (m_template)
        m_template->RemoveDocument(this);
}
