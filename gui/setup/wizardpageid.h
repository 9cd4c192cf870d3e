#pragma once

/** The pages of the new-campaign wizard, in the order they come. */
enum class WizardPageId { Intro = 0, Infos = 1, Org = 2, NewUser = 3, Fin = 4 };
