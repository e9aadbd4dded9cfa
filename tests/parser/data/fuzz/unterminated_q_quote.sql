BEGIN
  v := q'[never closed;
END;
/
