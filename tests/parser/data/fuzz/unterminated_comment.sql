CREATE OR REPLACE PACKAGE p AS
  /* a comment that never ends
END;
