// The built-in campaign catalogue (filled in with the campaign levels).
